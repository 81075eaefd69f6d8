#pragma once

// What a desktop test sees of the running window and does in it, read straight from the toolkit, so that the
// program's own classes carry nothing for tests: the window's facts, script run in its page, the end of the run.

#include <functional>
#include <string>

namespace probe {

struct WindowFacts {
    std::string title;
    int clientWidth = 0;
    int clientHeight = 0;
    std::string pageUri;
};

// The game's window as it is now; empty facts once it has closed.
WindowFacts windowFacts();

// The type name of the renderer GTK draws the game's window with; empty while the window has none.
std::string windowRenderer();

// Runs `body` as an async function in the window's page; its result arrives as JSON, or an error's words.
using ScriptCallback = std::function<void(bool ok, const std::string& jsonOrError)>;
void runScript(const std::string& body, ScriptCallback done);

// Ends the application's event loop, as a test that has seen enough asks; the program then ends as runHost says.
void quit();

}  // namespace probe
