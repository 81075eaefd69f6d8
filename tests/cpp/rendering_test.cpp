#include "rendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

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

// Every row of the choice: a GPU taken for none would lose its painting, and software GL taken for a GPU would
// paint slower and larger than a bare web view; a person's own switch always stands.
TEST(Rendering, ChoosesCpuPaintingWhereGlCanOnlyBeSoftware) {
    using V = std::optional<GlVerdict>;
    struct Row {
        const char* name;
        RendererFacts facts;  // webKitSwitchSet, toolkitSwitchSet, hasGpuDevice, knownVerdict
        bool webKitOnCpu, toolkitOnCpu, verdictWanted;
    };
    const Row rows[] = {
        {"no GPU device", {false, false, false, V{}}, true, true, false},
        {"no GPU device, a stale verdict of hardware", {false, false, false, GlVerdict::hardware}, true, true, false},
        {"no GPU device, WebKit's switch set", {true, false, false, V{}}, false, true, false},
        {"no GPU device, GTK's switch set", {false, true, false, V{}}, true, false, false},
        {"a GPU device not yet judged", {false, false, true, V{}}, false, false, true},
        {"a GPU device found to draw in software", {false, false, true, GlVerdict::software}, true, true, false},
        {"a GPU device found to draw in hardware", {false, false, true, GlVerdict::hardware}, false, false, true},
        {"a GPU device not yet judged, both switches set", {true, true, true, V{}}, false, false, false},
        {"a software GPU device, both switches set", {true, true, true, GlVerdict::software}, false, false, false},
    };
    for (const auto& row : rows) {
        const RendererChoice choice = chooseRenderer(row.facts);
        EXPECT_EQ(choice.webKitOnCpu, row.webKitOnCpu) << row.name;
        EXPECT_EQ(choice.toolkitOnCpu, row.toolkitOnCpu) << row.name;
        EXPECT_EQ(choice.verdictWanted, row.verdictWanted) << row.name;
    }
}

TEST(Rendering, ReadsTheVerdictKeptForADisplayAndItsDevices) {
    const std::string kept =
        "x11 :0\trenderD128=i915\thardware\n"
        "not a verdict\n"
        "x11 :1\trenderD128=i915\tsometimes\n"
        "wayland wayland-0\trenderD128=virtio_gpu\tsoftware\n"
        "x11 :0\trenderD128=i915\tsoftware\n";
    const std::pair<const char*, std::optional<GlVerdict>> cases[] = {
        {"x11 :0\trenderD128=i915", GlVerdict::software},  // the latest line for a key counts
        {"wayland wayland-0\trenderD128=virtio_gpu", GlVerdict::software},
        {"x11 :1\trenderD128=i915", std::nullopt},         // a line of another shape is passed over
        {"x11 :0\trenderD129=amdgpu", std::nullopt},
        {"x11 :0", std::nullopt},
    };
    for (const auto& [key, verdict] : cases) EXPECT_EQ(keptVerdict(kept, key), verdict) << key;
    EXPECT_EQ(keptVerdict("", "x11 :0\trenderD128=i915"), std::nullopt);
}

TEST(Rendering, KeepsOneVerdictForEachDisplayAndDropsTheOldestPastAFew) {
    const std::string once = withVerdict("", "x11 :0\trenderD128=i915", GlVerdict::hardware);
    EXPECT_EQ(once, "x11 :0\trenderD128=i915\thardware\n");
    const std::string replaced = withVerdict(once + "broken\n", "x11 :0\trenderD128=i915", GlVerdict::software);
    EXPECT_EQ(replaced, "x11 :0\trenderD128=i915\tsoftware\n");

    std::string many;
    for (int display = 0; display < 12; ++display) {
        many = withVerdict(many, "x11 :" + std::to_string(display) + "\tnvidia", GlVerdict::hardware);
    }
    EXPECT_EQ(keptVerdict(many, "x11 :3\tnvidia"), std::nullopt);
    EXPECT_EQ(keptVerdict(many, "x11 :4\tnvidia"), GlVerdict::hardware);
    EXPECT_EQ(keptVerdict(many, "x11 :11\tnvidia"), GlVerdict::hardware);
    EXPECT_EQ(std::count(many.begin(), many.end(), '\n'), 8);
}
