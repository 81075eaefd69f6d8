#pragma once

// The page's two looks, and how the desktop's words for a colour preference name one. The native parts the host
// draws (select popups, the file chooser, its own message windows) take the variant of the look the page shows,
// so nothing light opens over the dark page, nor dark over the light one.

#include "result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

enum class Look { dark, light };

// "dark" or "light", as the page names them.
std::string_view lookName(Look look);

// Reads the `shownLook` command's arguments {look}: "dark" or "light".
Result<Look> readShownLook(const nlohmann::json& args);

// The settings portal's org.freedesktop.appearance color-scheme: 1 prefers dark, 2 prefers light, and 0 (or any
// value it may add) says nothing.
std::optional<Look> lookOfColorScheme(std::uint32_t scheme);

// GTK's own settings, where there is no portal: a dark variant asked for, or a theme named as dark
// ("Adwaita-dark", "Yaru:dark"), prefers dark; a theme named at all prefers light; GTK's built-in default,
// which nobody chose, says nothing.
std::optional<Look> lookOfGtkSettings(bool prefersDarkTheme, std::string_view themeName);

// The desktop's preference as the page hears it: {"look": "dark"}, {"look": "light"} or {"look": null}.
nlohmann::json desktopLookJson(std::optional<Look> look);

}  // namespace zorvane
