#pragma once

#include "result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace zorvane {

inline constexpr std::string_view kHostLanguage = "C++";

std::string greet(std::string_view name);

// What the page hears for a command the host does not take.
Error commandNotFound(std::string_view name);

// Answers a page command with JSON, or with the error the page hears: an argument error in the command's
// own words, or commandNotFound for a name the host does not take.
Result<nlohmann::json> handleCommand(std::string_view name, const nlohmann::json& args);

}  // namespace zorvane
