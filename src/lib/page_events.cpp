#include "page_events.h"

namespace zorvane {

std::string windowEventScript(std::string_view eventName, const nlohmann::json& detail) {
    const nlohmann::json name = std::string(eventName);
    const std::string nameJson = name.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string detailJson = detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "window.dispatchEvent(new CustomEvent(" + nameJson + ", { detail: " + detailJson + " }));";
}

}  // namespace zorvane
