#include "downloads.h"
#include "page_events.h"
#include "platform_files.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace zorvane {

namespace {

constexpr int kMaxNameAttempts = 10000;
constexpr std::string_view kFallbackName = "download";
constexpr std::string_view kDownloadFailedEvent = "zorvane-download-failed";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" becomes "A"; a "%" not followed by two hex digits stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool isEscape = text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                              hexValue(text[i + 2]) >= 0;
        if (isEscape) {
            decoded.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

}  // namespace

std::string safeDownloadName(std::string_view suggested) {
    const auto slash = suggested.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? suggested : suggested.substr(slash + 1));
    std::erase_if(name, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    while (!name.empty() && name.front() == '.') name.erase(0, 1);
    return name.empty() ? std::string(kFallbackName) : name;
}

std::string numberedName(const std::string& name, int n) {
    if (n == 0) return name;
    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : "";
    return stem + " (" + std::to_string(n) + ")" + extension;
}

Result<std::filesystem::path> reserveDownloadPath(const std::filesystem::path& folder, std::string_view suggested) {
    std::error_code folderError;
    if (std::filesystem::exists(folder, folderError) && !std::filesystem::is_directory(folder, folderError)) {
        return shownError({wording("the download folder {folder} is a file, not a folder"), {{"folder", folder.string()}}});
    }
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        return shownError({wording("cannot create the folder {folder}: {detail}"),
                           {{"folder", folder.string()}, {"detail", folderError.message()}}});
    }
    const std::string name = safeDownloadName(suggested);
    for (int n = 0; n < kMaxNameAttempts; ++n) {
        const auto candidate = folder / numberedName(name, n);
        const auto created = createNewFile(candidate);
        if (created) return candidate;
        if (created.error().kind != ErrorKind::alreadyExists) {
            return shownError({wording("cannot write into the download folder {folder}: {detail}"),
                               {{"folder", folder.string()}, {"detail", created.error().message}}},
                              created.error().kind);
        }
    }
    return shownError({wording("every name like {name} is taken in {folder}"), {{"name", name}, {"folder", folder.string()}}});
}

void releaseDownloadPath(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0) {
        std::filesystem::remove(path, error);
    }
}

std::string fragmentFileName(std::string_view uri) {
    const auto hash = uri.find('#');
    if (hash == std::string_view::npos) return {};
    return percentDecoded(uri.substr(hash + 1));
}

std::string downloadFailedScript(std::string_view fileName, const nlohmann::json& reason) {
    return windowEventScript(kDownloadFailedEvent, {{"fileName", std::string(fileName)}, {"reason", reason}});
}

}  // namespace zorvane
