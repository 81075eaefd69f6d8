#include "stopped_page.h"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

constexpr std::string_view kPolicy =
    R"(<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
)";
constexpr const char* kTitle = wording("Zorvane stopped working");
constexpr const char* kExplanation = wording(
    "The game stopped unexpectedly several times in a row, so Zorvane did not start it again on its own. Your records and saved replays stay where they were. Reload to try again.");
constexpr const char* kReload = wording("Reload");

// The game's own colours (page/page.css), so the window keeps its look; the system font, since the page's
// typeface is the game's to load.
constexpr std::string_view kStyle = R"(<style>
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
)";

constexpr std::string_view kScriptHead = R"(<script>
document.getElementById('reload').addEventListener('click', () => location.replace()";

constexpr std::string_view kTail = R"());
</script>
</body>
</html>
)";

// A translation is text, whatever characters it holds.
std::string escapedHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string stoppedPageHtml(std::string_view gameUri, const HostTexts& texts) {
    const std::string title = escapedHtml(texts.text(kTitle));
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + escapedHtml(texts.languageTag()) + "\">\n<head>\n"
                       "<meta charset=\"utf-8\">\n" + std::string(kPolicy) + "<title>" + title + "</title>\n";
    html.append(kStyle);
    html += "</head>\n<body>\n<main>\n<h1>" + title + "</h1>\n<p>" + escapedHtml(texts.text(kExplanation)) +
            "</p>\n<button type=\"button\" id=\"reload\" autofocus>" + escapedHtml(texts.text(kReload)) +
            "</button>\n</main>\n";
    html.append(kScriptHead);
    // As a JSON string, which is also a script string literal.
    html.append(nlohmann::json(std::string(gameUri)).dump());
    html.append(kTail);
    return html;
}

}  // namespace zorvane
