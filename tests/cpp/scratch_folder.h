#pragma once

// A folder of the running test's own under the system's temporary one, named after this process and the test so
// that suites run side by side never share one. Anything left there by an earlier run is removed; the folder itself
// is not made, as some tests need it absent.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path scratchFolder(const std::string& purpose) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zorvane-" + purpose + "-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    return folder;
}
