#include "platform.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace zorvane;

// The main loop stands in for the window's: the outcome must come back there, and only through it.
TEST(OffThreadRunner, WorksOnAnotherThreadAndDeliversThroughTheMainLoop) {
    const auto runner = createOffThreadRunner();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id worker;
    std::atomic<bool> isWorkDone = false;
    std::thread::id deliveredOn;
    bool isDelivered = false;
    runner->run(
        [&] {
            worker = std::this_thread::get_id();
            isWorkDone = true;
        },
        [&] {
            deliveredOn = std::this_thread::get_id();
            isDelivered = true;
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!isWorkDone && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(isWorkDone);
    EXPECT_FALSE(isDelivered) << "delivered without the main loop turning";
    while (!isDelivered && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
    ASSERT_TRUE(isDelivered);
    EXPECT_NE(worker, mainThread);
    EXPECT_EQ(deliveredOn, mainThread);
}
