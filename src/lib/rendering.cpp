#include "rendering.h"

#include <array>
#include <string>

namespace zorvane {

bool isSoftwareGlRenderer(std::string_view renderer) {
    std::string lower(renderer);
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    for (auto name : kSoftware) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace zorvane
