#include "window_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace zorvane;

namespace {

SavedWindowFields fields(std::optional<std::string> width, std::optional<std::string> height,
                         std::optional<std::string> maximized) {
    return {std::move(width), std::move(height), std::move(maximized)};
}

constexpr WindowSize kMinimum{480, 540};

}  // namespace

TEST(WindowState, ReadsTheSizeAndTheMaximisedState) {
    const struct {
        const char* name;
        SavedWindowFields saved;
        WindowState expected;
    } cases[] = {
        {"as GLib writes them", fields("1200", "800", "false"), {{1200, 800}, false}},
        {"maximised", fields("1000", "700", "true"), {{1000, 700}, true}},
        {"the truth as a digit", fields("640", "600", "1"), {{640, 600}, true}},
        {"under the minimum, kept for clamping", fields("100", "100", "0"), {{100, 100}, false}},
        {"the largest side a window has", fields("32767", "32767", "false"), {{32767, 32767}, false}},
    };
    for (const auto& [name, saved, expected] : cases) {
        const auto state = parseWindowState(saved);
        ASSERT_TRUE(state) << name << ": " << state.error().message;
        EXPECT_EQ(*state, expected) << name;
    }
}

TEST(WindowState, RefusesWhatNoWindowWasGivenAndSaysWhy) {
    const struct {
        const char* name;
        SavedWindowFields saved;
        const char* says;
    } cases[] = {
        {"no width", fields(std::nullopt, "700", "false"), "no width"},
        {"no height", fields("1000", std::nullopt, "false"), "no height"},
        {"no maximised state", fields("1000", "700", std::nullopt), "maximised"},
        {"a width in words", fields("wide", "700", "false"), "\"wide\" is not a whole number"},
        {"a number with more after it", fields("1000px", "700", "false"), "not a whole number"},
        {"a fraction", fields("1000", "700.5", "false"), "not a whole number"},
        {"an empty width", fields("", "700", "false"), "not a whole number"},
        {"a negative width", fields("-1000", "700", "false"), "-1000 is not the size of a window"},
        {"no height at all", fields("1000", "0", "false"), "0 is not the size of a window"},
        {"past any screen", fields("1000", "32768", "false"), "32768 is not the size of a window"},
        {"past an int", fields("99999999999999999999", "700", "false"), "not a whole number"},
        {"maximised as a word of its own", fields("1000", "700", "yes"), "\"yes\" is neither true nor false"},
    };
    for (const auto& [name, saved, says] : cases) {
        const auto state = parseWindowState(saved);
        ASSERT_FALSE(state) << name;
        EXPECT_NE(state.error().message.find(says), std::string::npos) << name << ": " << state.error().message;
    }
}

TEST(WindowState, ClampsBetweenTheMinimumAndTheMonitor) {
    const struct {
        const char* name;
        WindowSize wanted;
        std::optional<WindowSize> monitor;
        WindowSize expected;
    } cases[] = {
        {"fits as it is", {1200, 800}, WindowSize{1920, 1080}, {1200, 800}},
        {"narrower than the minimum", {300, 800}, WindowSize{1920, 1080}, {480, 800}},
        {"shorter than the minimum", {1200, 200}, WindowSize{1920, 1080}, {1200, 540}},
        {"wider than the monitor", {2500, 800}, WindowSize{1920, 1080}, {1920, 800}},
        {"larger than the monitor both ways", {4000, 3000}, WindowSize{1280, 1024}, {1280, 1024}},
        {"a monitor smaller than the minimum keeps the minimum", {1000, 700}, WindowSize{400, 500}, {480, 540}},
        {"no monitor known: the minimum alone", {5000, 100}, std::nullopt, {5000, 540}},
    };
    for (const auto& [name, wanted, monitor, expected] : cases) {
        EXPECT_EQ(clampWindowSize(wanted, kMinimum, monitor), expected) << name;
    }
}
