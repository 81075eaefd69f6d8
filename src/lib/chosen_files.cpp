#include "chosen_files.h"
#include "page_events.h"

#include <system_error>

namespace zorvane {

namespace {

constexpr std::string_view kOpenRefusedEvent = "zorvane-open-refused";

}  // namespace

Result<void> checkChosenFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::regular) return {};
    if (type == std::filesystem::file_type::not_found) return shownError({wording("it does not exist")});
    if (error) return shownError({wording("it cannot be read ({detail})"), {{"detail", error.message()}}});
    return shownError({wording("it is not a regular file")});
}

std::string openRefusedScript(std::string_view fileName, const nlohmann::json& reason) {
    return windowEventScript(kOpenRefusedEvent, {{"fileName", std::string(fileName)}, {"reason", reason}});
}

}  // namespace zorvane
