#pragma once

#include "looks.h"
#include "result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

inline constexpr std::string_view kHostLanguage = "C++";

// Bounds on one message from the page. Every command's arguments are a few short values, so these leave
// room to spare while keeping a hostile message from exhausting memory or, through deep nesting, the stack
// of anything that walks the value recursively.
inline constexpr std::size_t kMaxCallBytes = 32 * 1024;
inline constexpr std::size_t kMaxCallDepth = 64;

// One page call: {"command": name, "args": value}; args is an empty object when left out.
struct Call {
    std::string command;
    nlohmann::json args;
};

// The deepest nesting of arrays and objects in JSON text, counted in one pass and outside strings only, so it
// is safe on any text. Text that is not JSON gets some count; the parser refuses it afterwards.
std::size_t jsonNestingDepth(std::string_view text);

// Reads a message from the page, refusing it before parsing when it is larger or nested deeper than the bounds.
Result<Call> parseCall(std::string_view text);

// Refuses a message by its length in UTF-16 units, as JavaScript counts it, before it is converted to UTF-8: each
// unit takes at least one byte there, so a message longer than kMaxCallBytes units is larger than the bound too.
Result<void> checkCallLength(double utf16Units);

std::string greet(std::string_view name);

// What the page hears for a command the host does not take.
Error commandNotFound(std::string_view name);

// Long enough for any sentence the page announces, with room for long names; short enough that a hostile page
// cannot make a screen reader read for minutes. Counted in characters (code points), as a reader hears them.
inline constexpr std::size_t kMaxAnnouncementLength = 1000;

// How urgently a screen reader should say an announcement, in the toolkit's three steps.
enum class AnnouncementPriority { low, medium, high };

// A sentence for the screen reader that the page cannot reach by itself: plain text, non-empty, bounded.
struct Announcement {
    std::string text;
    AnnouncementPriority priority;
};

// Reads the `announce` command's arguments {text, priority}, refusing what is not plain text or is too long.
Result<Announcement> readAnnouncement(const nlohmann::json& args);

class StorageWatch;

// Passes an announcement to the screen reader, or says why the platform cannot.
using Announce = std::function<Result<void>(const Announcement&)>;

// The longest language code the page may name, with room for a BCP 47 tag's region and script.
inline constexpr std::size_t kMaxLanguageCodeLength = 35;

// Reads the `shownLanguage` command's arguments {language}: a code such as "de" or "pt_BR", letters, digits,
// "-" and "_" only.
Result<std::string> readShownLanguage(const nlohmann::json& args);

// What the commands know of the running host, bound once when it starts.
struct CommandContext {
    StorageWatch& storage;  // the folder where the web view keeps the page's records
    Announce announce;      // speaks through the window's accessibility
    std::function<void(const std::string& language)> followPageLanguage = {};  // the shell's own texts follow the page
    std::function<void(Look look)> followPageLook = {};  // the native parts take the look the page shows
    std::function<std::optional<Look>()> desktopLook = {};  // what the desktop prefers, if it says
};

// Takes a command's answer, called once on the main thread: at once, or later for a command that waits on
// work done elsewhere.
using CommandReply = std::function<void(Result<nlohmann::json>)>;

// Answers a page command with JSON, or with the error the page hears: an argument error in the command's
// own words, or commandNotFound for a name the host does not take.
void handleCommand(std::string_view name, const nlohmann::json& args, const CommandContext& context,
                   CommandReply reply);

// The same for the commands that need nothing of the running host.
Result<nlohmann::json> handleCommand(std::string_view name, const nlohmann::json& args);

}  // namespace zorvane
