#include "process_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zorvane;

namespace {

constexpr int kHost = 100;
constexpr const char* kWebProcess = "WebKitWebProcess";

// The host as WebKit leaves it: the network process its own child, the web process and its D-Bus proxy each two
// sandboxes deep; beside the host, processes that are none of its own.
const std::vector<RunningProcess> kTable = {
    {1, 0, "init"},
    {kHost, 1, "zorvane"},
    {101, kHost, "WebKitNetworkProcess"},
    {102, kHost, "bwrap"},
    {103, 102, "bwrap"},
    {104, 103, "xdg-dbus-proxy"},
    {105, kHost, "bwrap"},
    {106, 105, "bwrap"},
    {107, 106, kWebProcess},
    {200, 1, "bwrap"},
    {201, 200, kWebProcess},
};

std::vector<int> sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(ProcessTree, EveryProcessBelowTheRootAndNoneBesideIt) {
    EXPECT_EQ(sorted(descendantsOf(kTable, kHost)), (std::vector<int>{101, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(descendantsOf(kTable, 107), std::vector<int>{});
    EXPECT_EQ(descendantsOf(kTable, 999), std::vector<int>{});
}

TEST(ProcessTree, AParentComesBeforeItsChildren) {
    const auto below = descendantsOf(kTable, kHost);
    const auto at = [&below](int id) { return std::find(below.begin(), below.end(), id) - below.begin(); };
    EXPECT_LT(at(105), at(106));
    EXPECT_LT(at(106), at(107));
}

TEST(ProcessTree, AListThatLoopsIsWalkedOnce) {
    const std::vector<RunningProcess> looping = {{kHost, 1, "zorvane"}, {2, kHost, "a"}, {3, 2, "b"}, {2, 3, "a"},
                                                 {4, 4, "self"}};
    EXPECT_EQ(sorted(descendantsOf(looping, kHost)), (std::vector<int>{2, 3}));
}

struct BranchCase {
    const char* name;
    std::vector<RunningProcess> table;
    std::vector<int> ended;
};

TEST(ProcessTree, TheBranchesThatRunTheProgramAndNothingElse) {
    const BranchCase cases[] = {
        {"in its sandboxes: both with it, the network process and the proxy's branch left", kTable, {105, 106, 107}},
        {"started without a sandbox",
         {{kHost, 1, "zorvane"}, {101, kHost, "WebKitNetworkProcess"}, {107, kHost, kWebProcess}},
         {107}},
        {"two of them, each with its branch",
         {{kHost, 1, "zorvane"}, {102, kHost, "bwrap"}, {103, 102, kWebProcess}, {105, kHost, "bwrap"},
          {106, 105, kWebProcess}},
         {102, 103, 105, 106}},
        {"with what it started below it",
         {{kHost, 1, "zorvane"}, {105, kHost, "bwrap"}, {107, 105, kWebProcess}, {108, 107, "helper"}}, {105, 107, 108}},
        {"a name that only begins with the program's",
         {{kHost, 1, "zorvane"}, {105, kHost, "bwrap"}, {107, 105, "WebKitWebProcessHelper"}}, {}},
        {"none left: the sandbox alone, whose child has ended", {{kHost, 1, "zorvane"}, {105, kHost, "bwrap"}}, {}},
    };
    for (const BranchCase& each : cases) {
        EXPECT_EQ(sorted(branchesRunning(each.table, kHost, kWebProcess)), sorted(each.ended)) << each.name;
    }
}

TEST(ProcessTree, OnlyTheBranchesWhoseProcessIsStoppedWhenAskedForThose) {
    const std::vector<RunningProcess> table = {
        {kHost, 1, "zorvane"},
        {102, kHost, "bwrap", true},
        {103, 102, kWebProcess, false},
        {105, kHost, "bwrap", true},
        {106, 105, kWebProcess, true},
        {108, kHost, "bwrap"},
        {109, 108, "helper", true},
    };
    EXPECT_EQ(sorted(branchesRunning(table, kHost, kWebProcess, WhichToEnd::stopped)), (std::vector<int>{105, 106}))
        << "a stopped sandbox around a running web process, or a stopped process of another program, is no reason";
    EXPECT_EQ(sorted(branchesRunning(table, kHost, kWebProcess)), (std::vector<int>{102, 103, 105, 106}));
}
