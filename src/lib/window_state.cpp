#include "window_state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace zorvane {

namespace {

constexpr std::array<std::pair<std::string_view, bool>, 4> kTruthValues = {
    {{"true", true}, {"false", false}, {"1", true}, {"0", false}}};

Result<int> parseSide(const std::optional<std::string>& text, const char* name) {
    if (!text) return Error{std::string("it gives no ") + name};
    int side = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, side);
    if (error != std::errc{} || stop != end) return Error{std::string("its ") + name + " \"" + *text + "\" is not a whole number"};
    if (side <= 0 || side > kLargestWindowSide) {
        return Error{std::string("its ") + name + " " + *text + " is not the size of a window"};
    }
    return side;
}

Result<bool> parseTruth(const std::optional<std::string>& text) {
    if (!text) return Error{"it does not say whether the window was maximised"};
    for (const auto& [word, value] : kTruthValues) {
        if (*text == word) return value;
    }
    return Error{"its maximised \"" + *text + "\" is neither true nor false"};
}

}  // namespace

Result<WindowState> parseWindowState(const SavedWindowFields& fields) {
    const auto width = parseSide(fields.width, "width");
    if (!width) return width.error();
    const auto height = parseSide(fields.height, "height");
    if (!height) return height.error();
    const auto maximized = parseTruth(fields.maximized);
    if (!maximized) return maximized.error();
    return WindowState{{*width, *height}, *maximized};
}

WindowSize clampWindowSize(WindowSize wanted, WindowSize minimum, std::optional<WindowSize> monitor) {
    WindowSize size = wanted;
    if (monitor) {
        size.width = std::min(size.width, monitor->width);
        size.height = std::min(size.height, monitor->height);
    }
    size.width = std::max(size.width, minimum.width);
    size.height = std::max(size.height, minimum.height);
    return size;
}

}  // namespace zorvane
