#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvane {

#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif

// The program's name to the desktop, and the name of its folders.
inline constexpr const char* kApplicationId = "com.zorvane.Zorvane";

struct WindowSettings {
    std::string page;  // entry page, relative to the page files
    std::string title;
    double width = 0;  // client area, logical pixels
    double height = 0;
    // The smallest client area the page fits without scrolling, with its board at its smallest.
    double minWidth = 0;
    double minHeight = 0;
    bool resizable = true;
    bool scriptsEnabled = true;
    bool developerTools = false;
};

struct HostConfig {
    std::string applicationId;
    std::string pageScheme;  // the page's origin is pageScheme://pageHost, the same in every run
    std::string pageHost;
    std::vector<WindowSettings> windows;

    std::string origin() const;  // scheme://host, without a path
    std::string entryUri() const;
    bool isPageUri(const std::string& uri) const;
    // Where the web view keeps the page's storage: the application's own folder in the user's data folder.
    std::filesystem::path storageFolder(const std::filesystem::path& userDataFolder) const;
};

HostConfig buildHostConfig();

// The bridge's gate: whether the web view's current address (null when it has none) is the page.
bool isCallerThePage(const HostConfig& config, const char* viewUri);

}  // namespace zorvane
