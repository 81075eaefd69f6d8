#include "answer_from_copy.h"
#include "posix/renderer_at_load.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

constexpr auto kAnswerLimit = 20s;

// What the next start reads after these verdicts were kept, in a copy of the test process whose cache folder is
// a scratch one.
std::string keptAfter(const std::filesystem::path& cache, std::initializer_list<GlVerdict> verdicts) {
    const auto outcome = answerFromCopy(
        [&cache, verdicts] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            for (const auto verdict : verdicts) {
                if (const auto kept = keepVerdict(verdict); !kept) return "not kept: " + kept.error().message;
            }
            std::ifstream file(keptVerdictsFile());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const auto verdict = keptVerdict(text, displayDevicesKey());
            if (!verdict) return std::string("none");
            return std::string(*verdict == GlVerdict::software ? "software" : "hardware") + " in " +
                   keptVerdictsFile().lexically_relative(cache).string();
        },
        kAnswerLimit);
    return outcome ? *outcome : "no answer: " + outcome.error().message;
}

}  // namespace

// The verdict goes under the program's own cache folder, made when missing, and the last one kept stands.
TEST(RendererChoice, AVerdictKeptIsReadByTheNextStartForThisDisplay) {
    const auto cache = scratchFolder("gl-verdicts");
    EXPECT_EQ(keptAfter(cache, {GlVerdict::hardware}), "hardware in com.zorvane.Zorvane/gl-verdicts");
    EXPECT_EQ(keptAfter(cache, {GlVerdict::software}), "software in com.zorvane.Zorvane/gl-verdicts");
    EXPECT_EQ(keptAfter(cache, {GlVerdict::software, GlVerdict::hardware}),
              "hardware in com.zorvane.Zorvane/gl-verdicts");
    std::filesystem::remove_all(cache);
}

TEST(ProcessCopy, AnswersWithTheCopysTextOrSaysWhyNot) {
    const auto answered = answerFromCopy([] { return std::string("llvmpipe"); }, kAnswerLimit);
    ASSERT_TRUE(answered.ok()) << answered.error().message;
    EXPECT_EQ(*answered, "llvmpipe");

    const auto crashed = answerFromCopy([]() -> std::string { std::abort(); }, kAnswerLimit);
    EXPECT_FALSE(crashed.ok());
}

// A display that never answers must not keep the game from starting for good: the copy is ended.
TEST(ProcessCopy, ACopyThatDoesNotAnswerInTimeIsEnded) {
    const auto began = std::chrono::steady_clock::now();
    const auto silent = answerFromCopy(
        [] {
            std::this_thread::sleep_for(60s);
            return std::string("late");
        },
        100ms);
    EXPECT_FALSE(silent.ok());
    EXPECT_LT(std::chrono::steady_clock::now() - began, 30s) << "it waited for the copy to end by itself";
}
