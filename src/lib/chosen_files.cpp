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
    if (type == std::filesystem::file_type::not_found) return Error{"it does not exist"};
    if (error) return Error{"it cannot be read (" + error.message() + ")"};
    return Error{"it is not a regular file"};
}

std::string openRefusedScript(std::string_view fileName, std::string_view reason) {
    return windowEventScript(kOpenRefusedEvent, {{"fileName", std::string(fileName)}, {"reason", std::string(reason)}});
}

}  // namespace zorvane
