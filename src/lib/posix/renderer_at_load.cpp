// The Linux side of the renderer's choice as the program loads: /dev/dri's render nodes and NVIDIA's device
// say whether a GPU is there at all, /sys names each node's driver, and the kept verdicts are a small file.
#include "renderer_at_load.h"
#include "../host_config.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace zorvane {

namespace {

constexpr const char* kRenderNodeFolder = "/dev/dri";
constexpr std::string_view kRenderNodePrefix = "renderD";
constexpr const char* kNodeDriverLinks = "/sys/class/drm/";
constexpr const char* kNvidiaDevice = "/dev/nvidiactl";
constexpr const char* kNvidiaName = "nvidia";
constexpr const char* kOwnThreads = "/proc/self/task";
constexpr const char* kVerdictsName = "gl-verdicts";
// Far more than a few lines of verdicts; a larger file is not one this program wrote.
constexpr std::size_t kVerdictsLimit = 4096;

RendererAtLoad chosenAtLoad;

std::vector<std::string> namesIn(const char* folder) {
    std::vector<std::string> names;
    if (DIR* listing = ::opendir(folder)) {
        while (const dirent* entry = ::readdir(listing)) {
            if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
        }
        ::closedir(listing);
    }
    return names;
}

// The kernel driver of a render node, as the link /sys/class/drm/<node>/device/driver names it.
std::string driverOf(const std::string& node) {
    const std::string link = std::string(kNodeDriverLinks) + node + "/device/driver";
    std::array<char, 256> target{};
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size() - 1);
    if (length <= 0) return "unknown";
    const std::string path(target.data(), static_cast<std::size_t>(length));
    return path.substr(path.rfind('/') + 1);
}

// Each render node with its driver, and NVIDIA's device, which its own driver may give without one; empty when
// the system has no GPU device.
std::string gpuDevices() {
    std::vector<std::string> devices;
    for (const auto& name : namesIn(kRenderNodeFolder)) {
        if (name.rfind(kRenderNodePrefix, 0) == 0) devices.push_back(name + "=" + driverOf(name));
    }
    std::sort(devices.begin(), devices.end());
    if (::access(kNvidiaDevice, F_OK) == 0) devices.emplace_back(kNvidiaName);
    std::string joined;
    for (const auto& device : devices) joined += (joined.empty() ? "" : ",") + device;
    return joined;
}

std::string displayName() {
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) return std::string("wayland ") + wayland;
    if (const char* x = std::getenv("DISPLAY")) return std::string("x11 ") + x;
    return "none";
}

std::string readSmallFile(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return {};
    std::string text(kVerdictsLimit, '\0');
    const ssize_t length = ::read(file, text.data(), text.size());
    ::close(file);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

bool isOnlyThread() { return namesIn(kOwnThreads).size() == 1; }

// Runs as this library is started, once the C library is and before any library that starts a thread, as the
// program's link order puts it; the count of the process's threads makes sure of it.
__attribute__((constructor)) void chooseAsLoaded() {
    RendererFacts facts;
    facts.webKitSwitchSet = std::getenv(kCpuPaintingSwitch) != nullptr;
    facts.toolkitSwitchSet = std::getenv(kToolkitRendererSwitch) != nullptr;
    facts.hasGpuDevice = !gpuDevices().empty();
    if (facts.hasGpuDevice) facts.knownVerdict = keptVerdict(readSmallFile(keptVerdictsFile()), displayDevicesKey());
    const RendererChoice choice = chooseRenderer(facts);
    if ((choice.webKitOnCpu || choice.toolkitOnCpu) && !isOnlyThread()) {
        chosenAtLoad = {{}, true};
        return;
    }
    if (choice.webKitOnCpu) ::setenv(kCpuPaintingSwitch, kCpuPaintingOn, 0);
    if (choice.toolkitOnCpu) ::setenv(kToolkitRendererSwitch, kToolkitCpuRenderer, 0);
    chosenAtLoad = {choice, false};
}

}  // namespace

RendererAtLoad rendererChosenAtLoad() { return chosenAtLoad; }

std::string displayDevicesKey() { return displayName() + "\t" + gpuDevices(); }

std::filesystem::path keptVerdictsFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::filesystem::path folder;
    if (cache != nullptr && cache[0] == '/') {
        folder = cache;
    } else if (const char* home = std::getenv("HOME")) {
        folder = std::filesystem::path(home) / ".cache";
    }
    return folder.empty() ? folder : folder / kApplicationId / kVerdictsName;
}

}  // namespace zorvane

namespace zorvane {

// Written beside and renamed into place, so that a start reading it meanwhile finds the old verdicts or the new.
Result<void> keepVerdict(GlVerdict verdict) {
    const auto file = keptVerdictsFile();
    if (file.empty()) return Error{"no cache folder is set (XDG_CACHE_HOME or HOME)"};
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return Error{"cannot make " + file.parent_path().string() + ": " + error.message()};
    const std::string text = withVerdict(readSmallFile(file), displayDevicesKey(), verdict);
    auto written = file;
    written += ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return Error{"cannot write " + written.string()};
    }
    std::filesystem::rename(written, file, error);
    if (error) return Error{"cannot put " + file.string() + " in place: " + error.message()};
    return {};
}

}  // namespace zorvane
