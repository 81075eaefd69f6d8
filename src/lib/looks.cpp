/*
 * Stateless conversions between the page's JSON, the desktop's settings and Look. A desktop that
 * states no preference yields an empty optional, which becomes null for the page, while a
 * malformed page argument yields an error.
 */
#include "looks.h"

#include <array>

namespace zorvane {

namespace {

constexpr std::uint32_t kPrefersDark = 1;
constexpr std::uint32_t kPrefersLight = 2;
// GTK 4 calls its built-in theme this until a theme is named.
constexpr std::string_view kGtkDefaultTheme = "Default";
constexpr std::array<std::string_view, 2> kDarkThemeEndings = {"-dark", ":dark"};

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `ending` must already be lower case, since only `text` is folded: "Yaru-Dark" matches "-dark",
// but an ending "-Dark" would match nothing. The size check keeps the subtraction below from
// wrapping around.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (std::size_t at = 0; at < ending.size(); ++at) {
        if (asciiLower(tail[at]) != ending[at]) return false;
    }
    return true;
}

}  // namespace

std::string_view lookName(Look look) { return look == Look::dark ? "dark" : "light"; }

Result<Look> readShownLook(const nlohmann::json& args) {
    const auto refused = Error{"invalid args `look` for command `shownLook`: expected \"dark\" or \"light\""};
    if (!args.is_object()) return refused;
    const auto value = args.find("look");
    // The type is checked before get<std::string>() below, which throws on a non-string.
    if (value == args.end() || !value->is_string()) return refused;
    // The comparison is exact, so "Dark" is refused.
    for (const Look look : {Look::dark, Look::light}) {
        if (value->get<std::string>() == lookName(look)) return look;
    }
    return refused;
}

std::optional<Look> lookOfColorScheme(std::uint32_t scheme) {
    if (scheme == kPrefersDark) return Look::dark;
    if (scheme == kPrefersLight) return Look::light;
    return std::nullopt;
}

std::optional<Look> lookOfGtkSettings(bool prefersDarkTheme, std::string_view themeName) {
    if (prefersDarkTheme) return Look::dark;
    for (const std::string_view ending : kDarkThemeEndings) {
        if (endsWithIgnoringCase(themeName, ending)) return Look::dark;
    }
    // Tested after the dark flag, so "Default" with the flag set is still dark; "Adwaita" without
    // it falls through to light.
    if (themeName.empty() || themeName == kGtkDefaultTheme) return std::nullopt;
    return Look::light;
}

nlohmann::json desktopLookJson(std::optional<Look> look) {
    return {{"look", look ? nlohmann::json(std::string(lookName(*look))) : nlohmann::json(nullptr)}};
}

}  // namespace zorvane
