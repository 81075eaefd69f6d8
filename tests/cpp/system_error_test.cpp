#include "posix/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace zorvane;

// Every error number the host acts on, and a few it only reports: the storage check's words, the lock's refusal
// and the download's next name all follow from these kinds.
TEST(SystemError, EachErrorNumberHasTheKindACallerActsOn) {
    const std::pair<int, ErrorKind> cases[] = {
        {ENOENT, ErrorKind::missing},        {ENOTDIR, ErrorKind::missing},  {EEXIST, ErrorKind::alreadyExists},
        {ENOSPC, ErrorKind::diskFull},       {EDQUOT, ErrorKind::diskFull},  {EROFS, ErrorKind::readOnly},
        {EWOULDBLOCK, ErrorKind::lockHeld},  {EACCES, ErrorKind::failure},   {EPERM, ErrorKind::failure},
        {EIO, ErrorKind::failure},           {EISDIR, ErrorKind::failure},   {EINTR, ErrorKind::failure},
    };
    for (const auto& [number, kind] : cases) EXPECT_EQ(errorKindOf(number), kind) << number;
}

TEST(SystemError, CarriesTheSystemsWordsWithItsKind) {
    const Error error = systemError(ENOSPC);
    EXPECT_EQ(error.message, "No space left on device");
    EXPECT_EQ(error.kind, ErrorKind::diskFull);
}
