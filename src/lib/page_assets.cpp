#include "page_assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace zorvane {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kContentTypes{{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
}};

struct DecoderDeleter {
    void operator()(BrotliDecoderState* decoder) const { BrotliDecoderDestroyInstance(decoder); }
};
using DecoderPtr = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

const PageAsset* findPageAsset(std::string_view key) {
    const auto assets = pageAssets();
    const auto found = std::find_if(assets.begin(), assets.end(), [key](const PageAsset& a) { return a.key == key; });
    return found == assets.end() ? nullptr : &*found;
}

std::string_view contentTypeFor(std::string_view key) {
    for (const auto& [extension, type] : kContentTypes) {
        if (endsWith(key, extension)) return type;
    }
    return "application/octet-stream";
}

Result<std::string> decompressPageAsset(const PageAsset& asset) {
    const DecoderPtr decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return Error{"cannot start a Brotli decoder"};
    std::string output;
    size_t availableIn = asset.compressed.size();
    const uint8_t* nextIn = asset.compressed.data();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        std::array<uint8_t, 64 * 1024> chunk;
        size_t availableOut = chunk.size();
        uint8_t* nextOut = chunk.data();
        result = BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
        output.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - availableOut);
    }
    if (result != BROTLI_DECODER_RESULT_SUCCESS) {
        const char* reason = result == BROTLI_DECODER_RESULT_ERROR
                                 ? BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get()))
                                 : "the content ends early";
        return Error{std::string(asset.key) + " does not decompress: " + reason};
    }
    return output;
}

Result<PageResponse> servePagePath(std::string_view path) {
    const PageAsset* asset = findPageAsset(path);
    if (asset == nullptr) asset = findPageAsset(kEntryPageKey);
    if (asset == nullptr) return Error{"the program carries no entry page"};
    auto body = decompressPageAsset(*asset);
    if (!body) return body.error();
    return PageResponse{std::string(contentTypeFor(asset->key)), std::move(body).value()};
}

Result<PageResponse> answerPageRequest(const HostConfig& config, std::string_view uri) {
    const std::string address(uri);
    if (!config.isPageUri(address)) return Error{"no page file for " + address};
    // Files are keyed by path alone; the query and fragment never pick a different one.
    std::string_view path = uri.substr(config.origin().size());
    path = path.substr(0, path.find_first_of("?#"));
    return servePagePath(path);
}

}  // namespace zorvane
