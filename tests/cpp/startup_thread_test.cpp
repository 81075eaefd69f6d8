#include "platform.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <thread>

namespace zorvane {
namespace {

TEST(StartupThread, RunsTheWorkOnItsOwnNamedThreadWithTheStackAskedFor) {
    constexpr std::size_t kStack = 8 * 1024 * 1024;
    std::array<char, 16> name{};
    std::size_t stack = 0;
    std::thread::id worker;
    const auto ran = runOnStartupThread("host-config", kStack, [&] {
        worker = std::this_thread::get_id();
        pthread_getname_np(pthread_self(), name.data(), name.size());
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
    });
    ASSERT_TRUE(ran.ok());
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_STREQ(name.data(), "host-config");
    EXPECT_GE(stack, kStack);
}

TEST(StartupThread, ReportsAThreadThatCannotBeMade) {
    bool ran = false;
    const auto result = runOnStartupThread("too-big", static_cast<std::size_t>(-1) / 2, [&] { ran = true; });
    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.error().message.empty());
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zorvane
