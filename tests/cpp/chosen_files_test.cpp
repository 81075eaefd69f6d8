#include "chosen_files.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

constexpr const char* kNotRegular = "it is not a regular file";

class ChosenFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratchFolder("chosen");
        fs::create_directories(folder_);
    }
    void TearDown() override {
        if (socket_ >= 0) ::close(socket_);
        fs::remove_all(folder_);
    }

    fs::path regularFile(const char* name) {
        std::ofstream(folder_ / name) << "{}";
        return folder_ / name;
    }
    fs::path fifo(const char* name) {
        EXPECT_EQ(::mkfifo((folder_ / name).c_str(), 0600), 0);
        return folder_ / name;
    }
    fs::path listeningSocket(const char* name) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (folder_ / name).string();
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
        return path;
    }
    fs::path link(const char* name, const fs::path& target) {
        fs::create_symlink(target, folder_ / name);
        return folder_ / name;
    }

    fs::path folder_;
    int socket_ = -1;
};

}  // namespace

TEST_F(ChosenFolder, OnlyRegularFilesAreHandedOn) {
    const auto regular = regularFile("replay.json");
    const auto pipe = fifo("x.json");
    EXPECT_TRUE(checkChosenFile(regular).ok());
    EXPECT_TRUE(checkChosenFile(link("to-replay.json", regular)).ok());
    const std::pair<fs::path, const char*> refused[] = {
        {pipe, kNotRegular},
        {link("to-fifo.json", pipe), kNotRegular},
        {folder_, kNotRegular},
        {"/dev/null", kNotRegular},
        {listeningSocket("s.json"), kNotRegular},
        {folder_ / "missing.json", "it does not exist"},
        {link("dangling.json", folder_ / "missing.json"), "it does not exist"},
    };
    for (const auto& [path, reason] : refused) {
        const auto checked = checkChosenFile(path);
        ASSERT_FALSE(checked.ok()) << path;
        EXPECT_EQ(checked.error().message, reason) << path;
    }
}

TEST(OpenRefusals, TheNameAndReasonArriveAsJsonNeverAsScript) {
    EXPECT_EQ(openRefusedScript("x.json", kNotRegular),
              R"(window.dispatchEvent(new CustomEvent("zorvane-open-refused", { detail: {"fileName":"x.json","reason":"it is not a regular file"} }));)");
    const std::string hostile = openRefusedScript("'); alert(1); (\"\\\n</script>.json", "r");
    EXPECT_NE(hostile.find(R"({"fileName":"'); alert(1); (\"\\\n</script>.json","reason":"r"})"), std::string::npos)
        << hostile;
    EXPECT_NE(openRefusedScript("\xff.json", "r").find("\xef\xbf\xbd.json"), std::string::npos);
}
