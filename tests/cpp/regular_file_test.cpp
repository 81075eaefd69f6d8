#include "platform_files.h"
#include "answer_from_copy.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace zorvane;

namespace {

constexpr std::size_t kLimit = 64;
// A read that waits on a writer never answers; one that does not answers in far less.
constexpr std::chrono::seconds kAnswerLimit{5};

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// What each kind of file under the name gives: the text, or the words of the refusal.
struct Case {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& beside)> make;
    std::optional<std::string> text;
    std::string refusal;
};

const std::string kAtTheLimit(kLimit, 'x');

const Case kCases[] = {
    {"a small file, read whole, zero bytes included", [](const fs::path& at, const fs::path&) {
         writeFile(at, std::string("[window]\nwidth=\0", 16));
     }, std::string("[window]\nwidth=\0", 16), ""},
    {"an empty file", [](const fs::path& at, const fs::path&) { writeFile(at, ""); }, std::string(), ""},
    {"a file of just the limit", [](const fs::path& at, const fs::path&) { writeFile(at, kAtTheLimit); }, kAtTheLimit, ""},
    {"a file one byte over the limit", [](const fs::path& at, const fs::path&) { writeFile(at, kAtTheLimit + "x"); },
     std::nullopt, "it holds more than 64 bytes"},
    {"a file of a gigabyte, which is not read", [](const fs::path& at, const fs::path&) {
         writeFile(at, "");
         fs::resize_file(at, 1ull << 30);
     }, std::nullopt, "it holds more than 64 bytes"},
    {"a link to a regular file", [](const fs::path& at, const fs::path& beside) {
         writeFile(beside, "linked");
         fs::create_symlink(beside, at);
     }, std::string("linked"), ""},
    {"a FIFO nobody writes to", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
     std::nullopt, "it is not a regular file"},
    {"a link to a FIFO", [](const fs::path& at, const fs::path& beside) {
         ASSERT_EQ(::mkfifo(beside.c_str(), 0600), 0);
         fs::create_symlink(beside, at);
     }, std::nullopt, "it is not a regular file"},
    {"a device", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
     std::nullopt, "it is not a regular file"},
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
     std::nullopt, "it is not a regular file"},
};

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratchFolder("read");
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// In a copy of the process, so that a read that waits for ever fails the case instead of hanging the test.
std::string outcome(const fs::path& path) {
    const auto answer = answerFromCopy([&path] {
        const auto read = readRegularFile(path, kLimit);
        return read ? "read:" + *read : "refused:" + read.error().message;
    }, kAnswerLimit);
    return answer ? *answer : "no answer: " + answer.error().message;
}

}  // namespace

TEST_F(RegularFile, OnlyARegularFileWithinTheLimitIsReadAndNothingElseIsWaitedOn) {
    int index = 0;
    for (const Case& each : kCases) {
        const fs::path at = root_ / ("case-" + std::to_string(index));
        const fs::path beside = root_ / ("target-" + std::to_string(index++));
        each.make(at, beside);
        const std::string expected = each.text ? "read:" + *each.text : "refused:" + each.refusal;
        EXPECT_EQ(outcome(at), expected) << each.name;
    }
}

TEST_F(RegularFile, NothingAtThePathIsMissingAsIsAFolderOnTheWay) {
    writeFile(root_ / "file", "");
    for (const fs::path& path : {root_ / "absent", root_ / "absent" / "window.ini", root_ / "file" / "window.ini"}) {
        const auto read = readRegularFile(path, kLimit);
        ASSERT_FALSE(read) << path;
        EXPECT_EQ(read.error().kind, ErrorKind::missing) << path;
    }
}
