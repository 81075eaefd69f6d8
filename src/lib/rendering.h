#pragma once

// How the window paints. WebKit paints through GL, and so does GTK; on a software GL driver that is the CPU
// imitating a GPU, slower and larger than each one's own CPU painting of the same pixels: WebKit's web processes
// take theirs from kCpuPaintingSwitch in the environment they inherit, GTK from kToolkitRendererSwitch. The
// choice is made from what costs nothing to know as the program loads, and from what an earlier run found of
// the display's driver.

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

inline constexpr const char* kCpuPaintingSwitch = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
inline constexpr const char* kCpuPaintingOn = "1";
inline constexpr const char* kToolkitRendererSwitch = "GSK_RENDERER";
inline constexpr const char* kToolkitCpuRenderer = "cairo";

// Whether a GL_RENDERER string names a driver that draws on the CPU (Mesa's llvmpipe, softpipe, swrast).
// Hardware drivers may mention LLVM, their shader compiler, so only the software drivers' own names count.
bool isSoftwareGlRenderer(std::string_view renderer);

enum class GlVerdict { software, hardware };

struct RendererFacts {
    bool webKitSwitchSet = false;   // the person started the game with WebKit's switch set, whatever its value
    bool toolkitSwitchSet = false;  // and GTK's
    bool hasGpuDevice = false;      // the system has a device that GL could draw on: a DRM render node, NVIDIA's
    std::optional<GlVerdict> knownVerdict;  // what a run before found of this display's GL with these devices
};

struct RendererChoice {
    bool webKitOnCpu = false;   // WebKit's switch is turned on for its web processes
    bool toolkitOnCpu = false;  // GTK draws the window with cairo
    // The display's GL is to be named once the window shows, and the verdict kept for the next start: a
    // system with a GPU device may still draw in software (no driver for it, a remote display).
    bool verdictWanted = false;
};

// Without a GPU device there is no GL but the software one, so nothing need be asked. A person's own switch
// stands. A verdict of software is kept as it is: asking again would make the software GL it spares.
RendererChoice chooseRenderer(const RendererFacts& facts);

// The verdicts a run keeps, one line "<display>\t<devices>\tsoftware|hardware" for each display and set of GPU
// devices it met, the latest last; `key` is "<display>\t<devices>". Lines of another shape are passed over.
std::optional<GlVerdict> keptVerdict(std::string_view kept, std::string_view key);
// The kept text with the verdict for `key` in place of any before, the oldest lines dropped past a few.
std::string withVerdict(std::string_view kept, std::string_view key, GlVerdict verdict);

}  // namespace zorvane
