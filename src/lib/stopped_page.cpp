#include "stopped_page.h"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

// The game's own colours (page/page.css), so the window keeps its look; the system font, since the page's
// typeface is the game's to load.
constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<title>Zorvane stopped working</title>
<style>
:root { color-scheme: dark; }
body { margin: 0; min-height: 100vh; display: flex; align-items: center; justify-content: center;
       background: #121212; color: #ffffff; font-family: sans-serif; }
main { max-width: 30rem; padding: 2rem; text-align: center; }
h1 { margin: 0 0 1rem; font-size: 1.75rem; font-weight: 900; }
p { margin: 0 0 1.5rem; color: #a0a0a0; line-height: 1.5; }
button { font: inherit; font-weight: 700; color: #ffffff; background: #0072e5; border: 0; border-radius: 0.5rem;
         padding: 0.75rem 2rem; cursor: pointer; }
button:hover { background: #005bb8; }
button:focus-visible { outline: 3px solid #ffffff; outline-offset: 3px; }
@media (prefers-contrast: more) { p { color: #ffffff; } button { outline: 2px solid #ffffff; } }
</style>
</head>
<body>
<main>
<h1>Zorvane stopped working</h1>
<p>The game stopped unexpectedly several times in a row, so Zorvane did not start it again on its own.
Your records and saved replays stay where they were. Reload to try again.</p>
<button type="button" id="reload" autofocus>Reload</button>
</main>
<script>
document.getElementById('reload').addEventListener('click', () => location.replace()";

constexpr std::string_view kTail = R"());
</script>
</body>
</html>
)";

}  // namespace

std::string stoppedPageHtml(std::string_view gameUri) {
    std::string html(kHead);
    // As a JSON string, which is also a script string literal.
    html.append(nlohmann::json(std::string(gameUri)).dump());
    html.append(kTail);
    return html;
}

}  // namespace zorvane
