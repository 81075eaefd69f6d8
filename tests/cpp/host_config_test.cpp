#include "host_config.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(HostConfig, HoldsTheProgramsIdentityAndOneWindow) {
    const HostConfig config = buildHostConfig();
    EXPECT_EQ(config.applicationId, "com.zorvane.Zorvane");
    ASSERT_EQ(config.windows.size(), 1u);
    const WindowSettings& window = config.windows.front();
    EXPECT_EQ(window.page, "index.html");
    EXPECT_EQ(window.title, "Zorvane");
    EXPECT_DOUBLE_EQ(window.width, 1000.0);
    EXPECT_DOUBLE_EQ(window.height, 700.0);
    EXPECT_TRUE(window.resizable);
    EXPECT_TRUE(window.scriptsEnabled);
#ifdef NDEBUG
    EXPECT_FALSE(window.developerTools);
#else
    EXPECT_TRUE(window.developerTools);
#endif
}

TEST(HostConfig, ThePagesOriginIsFixed) {
    const HostConfig config = buildHostConfig();
    EXPECT_EQ(config.entryUri(), "zorvane://app/index.html");
    EXPECT_EQ(buildHostConfig().entryUri(), config.entryUri());
}

TEST(HostConfig, RecognisesOnlyItsOwnOrigin) {
    const HostConfig config = buildHostConfig();
    const std::pair<const char*, bool> cases[] = {
        {"zorvane://app/index.html", true},  {"zorvane://app", true},
        {"zorvane://app/fonts/a.woff2", true}, {"zorvane://apple/index.html", false},
        {"zorvane://app.evil.com/", false},  {"https://app/index.html", false},
        {"data:text/html,hi", false},        {"file:///tmp/zorvane://app/", false},
    };
    for (const auto& [uri, expected] : cases) EXPECT_EQ(config.isPageUri(uri), expected) << uri;
}
