#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace zorvane {

// The script that dispatches a CustomEvent of this name on the page's window with this detail. The detail goes
// in as JSON, which is also script, so no text in it can break out; invalid UTF-8 is replaced, not thrown on.
std::string windowEventScript(std::string_view eventName, const nlohmann::json& detail);

}  // namespace zorvane
