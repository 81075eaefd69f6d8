#pragma once

#include <string>
#include <vector>

namespace zorvane {

struct WindowSettings {
    std::string label;
    std::string page;  // entry page, relative to the page files
    std::string title;
    double width = 0;  // client area, logical pixels
    double height = 0;
    bool resizable = true;
    bool centered = false;
    bool scriptsEnabled = true;
    bool privateMode = false;  // storage must survive restarts: the page keeps its records there
    bool keyboardZoom = false;
    bool developerTools = false;
};

struct HostConfig {
    std::string productName;
    std::string version;
    std::string applicationId;
    std::string pageScheme;  // the page's origin is pageScheme://pageHost, the same in every run
    std::string pageHost;
    std::vector<WindowSettings> windows;

    std::string entryUri() const;
    bool isPageUri(const std::string& uri) const;
};

HostConfig buildHostConfig();

}  // namespace zorvane
