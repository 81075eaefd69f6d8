#include "page_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::set<std::string> builtPageKeys() {
    std::set<std::string> keys;
    const fs::path root = ZORVANE_PAGE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string key(1, '/');
        key += fs::relative(entry.path(), root).generic_string();
        keys.insert(key);
    }
    return keys;
}

}  // namespace

TEST(PageAssets, CarriesExactlyTheBuiltPageFiles) {
    std::set<std::string> carried;
    for (const auto& asset : pageAssets()) carried.insert(std::string(asset.key));
    EXPECT_EQ(carried, builtPageKeys());
    for (const char* key : {"/index.html", "/hard-search-worker.js", "/styles.css", "/main.js"}) {
        EXPECT_TRUE(carried.count(key)) << key;
    }
}

TEST(PageAssets, EveryFileDecompressesToTheBuiltBytes) {
    for (const auto& asset : pageAssets()) {
        const auto content = decompressPageAsset(asset);
        ASSERT_TRUE(content.ok()) << content.error().message;
        const std::string built = readFile(fs::path(ZORVANE_PAGE_DIR) / std::string(asset.key.substr(1)));
        EXPECT_EQ(content->size(), built.size()) << asset.key;
        EXPECT_TRUE(*content == built) << asset.key << " differs from the built file";
    }
}

TEST(PageAssets, EntryPageIsStoredCompressed) {
    const PageAsset* page = findPageAsset(kEntryPageKey);
    ASSERT_NE(page, nullptr);
    EXPECT_LT(page->compressed.size(), decompressPageAsset(*page)->size() / 3);
}

TEST(PageAssets, ContentTypeFollowsTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/styles.css", "text/css; charset=utf-8"},
        {"/main.js", "text/javascript; charset=utf-8"},
        {"/hard-search-worker.js", "text/javascript; charset=utf-8"},
        {"/fonts/inter-400.woff2", "font/woff2"},
        {"/assets/logo.svg", "image/svg+xml"},
        {"/notes", "application/octet-stream"},
    };
    for (const auto& [key, type] : cases) EXPECT_EQ(contentTypeFor(key), type) << key;
}

TEST(PageAssets, UnknownPathIsAnsweredWithTheEntryPage) {
    const auto entry = servePagePath("/index.html");
    ASSERT_TRUE(entry.ok()) << entry.error().message;
    for (const char* path : {"/", "/missing.html", "/index.html/x", "/../etc/passwd", ""}) {
        const auto answer = servePagePath(path);
        ASSERT_TRUE(answer.ok()) << path;
        EXPECT_EQ(answer->contentType, "text/html; charset=utf-8") << path;
        EXPECT_EQ(answer->body, entry->body) << path;
    }
}

TEST(PageAssets, CorruptContentIsReportedNotServed) {
    const unsigned char truncated[] = {0x1b, 0xff, 0x00};
    const auto content = decompressPageAsset(PageAsset{"/broken.html", truncated});
    ASSERT_FALSE(content.ok());
    EXPECT_NE(content.error().message.find("/broken.html"), std::string::npos) << content.error().message;
}

namespace {

std::string builtFile(const char* key) { return readFile(fs::path(ZORVANE_PAGE_DIR) / (key + 1)); }

}  // namespace

// Serving by the whole address instead of its path answers every file with the entry page.
TEST(PageRequest, AnswersEachFileByItsPath) {
    const HostConfig config = buildHostConfig();
    const std::pair<const char*, const char*> cases[] = {
        {"/fonts/inter-700.woff2", "font/woff2"},
        {"/styles.css", "text/css; charset=utf-8"},
        {"/main.js", "text/javascript; charset=utf-8"},
        {"/hard-search-worker.js", "text/javascript; charset=utf-8"},
        {"/index.html", "text/html; charset=utf-8"},
    };
    for (const auto& [key, type] : cases) {
        const auto answer = answerPageRequest(config, std::string("zorvane://app") + key);
        ASSERT_TRUE(answer.ok()) << key << ": " << answer.error().message;
        EXPECT_EQ(answer->contentType, type) << key;
        EXPECT_TRUE(answer->body == builtFile(key)) << key << " was answered with other bytes";
    }
}

// The query and fragment never pick another file; an address with no file of its own gets the entry page.
TEST(PageRequest, AnswersWithTheFileThePathNames) {
    const HostConfig config = buildHostConfig();
    const std::pair<const char*, const char*> cases[] = {
        {"zorvane://app/fonts/inter-700.woff2?v=2", "/fonts/inter-700.woff2"},
        {"zorvane://app/fonts/inter-700.woff2#x", "/fonts/inter-700.woff2"},
        {"zorvane://app/fonts/inter-700.woff2?a=/index.html#b", "/fonts/inter-700.woff2"},
        {"zorvane://app", "/index.html"},
        {"zorvane://app/", "/index.html"},
        {"zorvane://app/menu/settings", "/index.html"},
    };
    for (const auto& [uri, key] : cases) {
        const auto answer = answerPageRequest(config, uri);
        ASSERT_TRUE(answer.ok()) << uri;
        EXPECT_EQ(answer->contentType, contentTypeFor(key)) << uri;
        EXPECT_TRUE(answer->body == builtFile(key)) << uri << " was not answered with " << key;
    }
}

TEST(PageRequest, RefusesOtherOrigins) {
    const HostConfig config = buildHostConfig();
    for (const char* uri : {"zorvane://apple/fonts/inter-700.woff2", "zorvane://app.evil/index.html",
                            "https://app/index.html", "file:///index.html", ""}) {
        const auto answer = answerPageRequest(config, uri);
        EXPECT_FALSE(answer.ok()) << uri;
    }
}
