#include "downloads.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

class DownloadFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratchFolder("downloads");
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

}  // namespace

TEST(DownloadNames, KeepOnlyAPlainFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"zorvane-replay-2026-12-15.json", "zorvane-replay-2026-12-15.json"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"dir\\evil.json", "evil.json"},
        {"", "download"},
        {"..", "download"},
        {"a\nb.json", "ab.json"},
    };
    for (const auto& [suggested, expected] : cases) EXPECT_EQ(safeDownloadName(suggested), expected) << suggested;
}

TEST(DownloadNames, NumberVariantsBeforeTheExtension) {
    EXPECT_EQ(numberedName("name.json", 0), "name.json");
    EXPECT_EQ(numberedName("name.json", 1), "name (1).json");
    EXPECT_EQ(numberedName("archive.tar.gz", 2), "archive.tar (2).gz");
    EXPECT_EQ(numberedName("README", 3), "README (3)");
}

TEST_F(DownloadFolder, NeverReplacesAnExistingFile) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "replay.json") << "kept";
    const auto first = reserveDownloadPath(folder_, "replay.json");
    const auto second = reserveDownloadPath(folder_, "replay.json");
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first->filename(), "replay (1).json");
    EXPECT_EQ(second->filename(), "replay (2).json");
    std::ifstream kept(folder_ / "replay.json");
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "kept");
}

TEST_F(DownloadFolder, CreatesTheFolderAndReleasesUnusedReservations) {
    const auto path = reserveDownloadPath(folder_, "replay.json");
    ASSERT_TRUE(path.ok()) << path.error().message;
    EXPECT_TRUE(fs::exists(*path));
    releaseDownloadPath(*path);
    EXPECT_FALSE(fs::exists(*path));
}

TEST_F(DownloadFolder, ReleaseKeepsAFinishedDownload) {
    const auto path = reserveDownloadPath(folder_, "replay.json");
    ASSERT_TRUE(path.ok()) << path.error().message;
    std::ofstream(*path) << "{}";
    releaseDownloadPath(*path);
    EXPECT_TRUE(fs::exists(*path));
}

TEST_F(DownloadFolder, AFolderThatCannotBeMadeIsReportedByName) {
    std::ofstream(folder_) << "a file where the folder should be";
    const auto path = reserveDownloadPath(folder_ / "replays", "replay.json");
    ASSERT_FALSE(path.ok());
    EXPECT_NE(path.error().message.find((folder_ / "replays").string()), std::string::npos) << path.error().message;
    EXPECT_TRUE(fs::is_regular_file(folder_));
}

TEST_F(DownloadFolder, AFileWhereTheFolderShouldBeIsNamedAsSuch) {
    std::ofstream(folder_) << "a file where the folder should be";
    const auto path = reserveDownloadPath(folder_, "replay.json");
    ASSERT_FALSE(path.ok());
    EXPECT_EQ(path.error().message, "the download folder " + folder_.string() + " is a file, not a folder");
    EXPECT_EQ(pageReason(path.error()), (nlohmann::json{{"id", "the download folder {folder} is a file, not a folder"},
                                                         {"params", {{"folder", folder_.string()}}}}))
        << "the page words it in its own language";
}

TEST(DownloadNames, ComeFromTheAddressFragmentPercentDecoded) {
    const std::pair<const char*, const char*> cases[] = {
        {"data:text/json;charset=utf-8,%7B%7D#zorvane-replay-2026-12-15.json", "zorvane-replay-2026-12-15.json"},
        {"data:text/json,%7B%7D#r%20%C3%A9%2F%23.json", "r é/#.json"},
        {"data:text/json,%7B%7D#100%.json", "100%.json"},
        {"data:text/json,%7B%7D#bad%zz%4", "bad%zz%4"},
        {"data:text/json,%7B%7D#", ""},
        {"data:text/json,%7B%7D", ""},
    };
    for (const auto& [uri, name] : cases) EXPECT_EQ(fragmentFileName(uri), name) << uri;
    // A name that decodes into a path is still cut down to a plain file name before it is used.
    EXPECT_EQ(safeDownloadName(fragmentFileName("data:,x#..%2F..%2F.bashrc")), "bashrc");
}

TEST(DownloadFailedScript, DispatchesTheNameAndReasonAsJson) {
    EXPECT_EQ(downloadFailedScript("r.json", "disk full"),
              R"(window.dispatchEvent(new CustomEvent("zorvane-download-failed", { detail: {"fileName":"r.json","reason":"disk full"} }));)");
    const std::string hostile = downloadFailedScript("'); alert(1); ('\"\\.json", "a\nb </script>");
    EXPECT_NE(hostile.find(R"({"fileName":"'); alert(1); ('\"\\.json","reason":"a\nb </script>"})"), std::string::npos)
        << hostile;
    EXPECT_NE(downloadFailedScript("\xff.json", "x").find("\xef\xbf\xbd.json"), std::string::npos);
}
