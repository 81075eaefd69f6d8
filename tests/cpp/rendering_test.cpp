#include "rendering.h"

#include <gtest/gtest.h>

using namespace zorvane;

// Real GL_RENDERER strings: a hardware driver taken for a software one would lose GPU painting, and the
// other way round the window would paint slower than a bare web view.
TEST(Rendering, TellsSoftwareGlDriversFromHardwareOnes) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa OffScreen (swrast)", true},
        {"Software Rasterizer", true},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (AMD Radeon RX 6600)", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases) {
        EXPECT_EQ(isSoftwareGlRenderer(renderer), software) << renderer;
    }
}
