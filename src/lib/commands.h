#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// The outcome of a command the host took: a JSON answer for the page, or an argument error.
struct CommandResult {
    bool ok = false;
    nlohmann::json answer;
    std::string error;

    static CommandResult success(nlohmann::json value) { return {true, std::move(value), {}}; }
    static CommandResult failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

inline constexpr std::string_view kHostLanguage = "C++";

std::string greet(std::string_view name);

// Answers a page command; nullopt means the host does not take it, so the page hears "not found".
std::optional<CommandResult> handleCommand(std::string_view name, const nlohmann::json& args);

}  // namespace zorvane
