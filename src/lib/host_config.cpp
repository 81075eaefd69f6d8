#include "host_config.h"

namespace zorvane {

namespace {

WindowSettings mainWindow() {
    WindowSettings window;
    window.page = "index.html";
    window.title = "Zorvane";
    window.width = 1000.0;
    window.height = 700.0;
    window.minWidth = 480.0;
    window.minHeight = 540.0;
    window.developerTools = kDebugBuild;
    return window;
}

}  // namespace

std::string HostConfig::entryUri() const {
    return origin() + "/" + windows.front().page;
}

std::string HostConfig::origin() const { return pageScheme + "://" + pageHost; }

bool HostConfig::isPageUri(const std::string& uri) const {
    const std::string origin = this->origin();
    return uri.size() >= origin.size() && uri.compare(0, origin.size(), origin) == 0 &&
           (uri.size() == origin.size() || uri[origin.size()] == '/');
}

std::filesystem::path HostConfig::storageFolder(const std::filesystem::path& userDataFolder) const {
    return userDataFolder / applicationId;
}

bool isCallerThePage(const HostConfig& config, const char* viewUri) {
    return viewUri != nullptr && config.isPageUri(viewUri);
}

HostConfig buildHostConfig() {
    HostConfig config;
    config.applicationId = kApplicationId;
    config.pageScheme = "zorvane";
    config.pageHost = "app";
    config.windows.push_back(mainWindow());
    return config;
}

}  // namespace zorvane
