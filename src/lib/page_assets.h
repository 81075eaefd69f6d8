#pragma once

#include "host_config.h"
#include "result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

// One served file: its key ("/index.html") and its Brotli-compressed content.
struct PageAsset {
    std::string_view key;
    std::span<const unsigned char> compressed;
};

struct PageResponse {
    std::string contentType;
    std::string body;
};

inline constexpr std::string_view kEntryPageKey = "/index.html";

std::span<const PageAsset> pageAssets();  // generated at build time
const PageAsset* findPageAsset(std::string_view key);
std::string_view contentTypeFor(std::string_view key);
Result<std::string> decompressPageAsset(const PageAsset& asset);
// The answer for a request path: its file, or the entry page for a path that is no key.
Result<PageResponse> servePagePath(std::string_view path);
// The answer for a whole request address: refused off the page's origin, else the file its path names.
Result<PageResponse> answerPageRequest(const HostConfig& config, std::string_view uri);

}  // namespace zorvane
