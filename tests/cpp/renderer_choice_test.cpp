#include "gtk/rendering_gtk.h"
#include "posix/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

using namespace zorvane;
using namespace std::chrono_literals;

namespace {

constexpr const char* kSwitch = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
constexpr const char* kSoftware = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr auto kAnswerLimit = 20s;

struct Scenario {
    const char* name;
    std::optional<std::string> usersSwitch;  // the switch as the person started the game with it
    std::string renderer;                    // what the display's GL driver is called
    std::string expected;                    // the fresh start asked for, if any, and the switch now
};

std::string switchNow() {
    const char* value = std::getenv(kSwitch);
    return value ? value : "unset";
}

// In a copy of the test process, whose environment the scenario may change; the fresh start is only noted.
std::string outcomeOf(const Scenario& scenario) {
    const auto outcome = answerFromCopy(
        [&scenario] {
            if (scenario.usersSwitch) ::setenv(kSwitch, scenario.usersSwitch->c_str(), 1);
            std::string restarted = "no restart";
            const auto chosen = paintOnCpuWhenGlIsSoftware(
                [&scenario] { return scenario.renderer; },
                [&restarted](std::string_view name, std::string_view value) -> Result<void> {
                    restarted = "restart with " + std::string(name) + "=" + std::string(value);
                    return {};
                });
            return (chosen ? "" : "error, ") + restarted + ", switch " + switchNow();
        },
        kAnswerLimit);
    return outcome ? *outcome : "no answer: " + outcome.error().message;
}

}  // namespace

// The switch is never set in this process, where WebKit's library has a thread running before main: the
// program starts afresh with it instead.
TEST(RendererChoice, ASoftwareDriverStartsTheProgramAfreshWithTheSwitch) {
    const Scenario scenarios[] = {
        {"software GL", std::nullopt, kSoftware, "restart with WEBKIT_SKIA_ENABLE_CPU_RENDERING=1, switch unset"},
        {"hardware GL", std::nullopt, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "no restart, switch unset"},
        {"no display", std::nullopt, "", "no restart, switch unset"},
        {"the person's own switch", "0", kSoftware, "no restart, switch 0"},
        {"started afresh already", "1", kSoftware, "no restart, switch 1"},
    };
    for (const auto& scenario : scenarios) EXPECT_EQ(outcomeOf(scenario), scenario.expected) << scenario.name;
}

TEST(RendererChoice, AFreshStartThatFailsIsSaidAndChangesNothing) {
    const auto outcome = answerFromCopy(
        [] {
            const auto chosen = paintOnCpuWhenGlIsSoftware(
                [] { return std::string(kSoftware); },
                [](std::string_view, std::string_view) -> Result<void> { return Error{"No such file or directory"}; });
            return (chosen ? std::string("chosen") : chosen.error().message) + ", switch " + switchNow();
        },
        kAnswerLimit);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    EXPECT_EQ(*outcome, "the renderer was left to WebKit: the program could not start again to paint on the CPU, "
                        "No such file or directory, switch unset");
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
