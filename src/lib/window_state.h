#pragma once

// The window's size and whether it was maximised, kept between runs: the saved fields read and checked, and
// the size to open at, kept between the window's minimum and the monitor it opens on.

#include "result.h"

#include <optional>
#include <string>

namespace zorvane {

struct WindowSize {
    int width = 0;  // logical pixels
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct WindowState {
    WindowSize size;
    bool isMaximized = false;
    bool operator==(const WindowState&) const = default;
};

// The saved fields as the file holds them, as text; a field it lacks is absent.
struct SavedWindowFields {
    std::optional<std::string> width;
    std::optional<std::string> height;
    std::optional<std::string> maximized;
};

// No window is this large; a larger side is not a size the window was ever given.
inline constexpr int kLargestWindowSide = 32767;

// An error says what is wrong: a field missing, not a whole number or a truth value, or a side that is not
// a window's (not positive, or past kLargestWindowSide). A side under the minimum is a size, kept for clamping.
Result<WindowState> parseWindowState(const SavedWindowFields& fields);

// Never smaller than the minimum; never larger than the monitor, unless the monitor is smaller than the
// minimum itself, which the window cannot go under.
WindowSize clampWindowSize(WindowSize wanted, WindowSize minimum, std::optional<WindowSize> monitor);

}  // namespace zorvane
