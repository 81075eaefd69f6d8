#include "host_config.h"

#include <gtest/gtest.h>

using namespace zorvane;

// The web view keeps the records under the application id and the page's origin: a change to either
// would leave every earlier run's name, leaderboard and replays behind.
TEST(HostConfig, KeepsTheRecordsWhereEarlierRunsLeftThem) {
    const HostConfig config = buildHostConfig();
    EXPECT_EQ(config.applicationId, "com.zorvane.Zorvane");
    EXPECT_EQ(config.entryUri(), "zorvane://app/index.html");
}

TEST(HostConfig, OffersDeveloperToolsOnlyInDebugBuilds) {
    ASSERT_EQ(buildHostConfig().windows.size(), 1u);
#ifdef NDEBUG
    EXPECT_FALSE(buildHostConfig().windows.front().developerTools);
#else
    EXPECT_TRUE(buildHostConfig().windows.front().developerTools);
#endif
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

// The bridge answers only the page; a gate that always said yes would pass every other test.
TEST(HostConfig, BridgeAcceptsOnlyThePageAsCaller) {
    const HostConfig config = buildHostConfig();
    EXPECT_TRUE(isCallerThePage(config, "zorvane://app/index.html"));
    EXPECT_TRUE(isCallerThePage(config, "zorvane://app/index.html#menu"));
    for (const char* uri : {static_cast<const char*>(nullptr), "", "about:blank", "null", "https://app/index.html",
                            "data:text/html,zorvane://app/", "zorvane://app.evil/", "zorvane://appx/",
                            "zorvane:app/index.html", "ZORVANE://evil/"}) {
        EXPECT_FALSE(isCallerThePage(config, uri)) << (uri ? uri : "(no address)");
    }
}
