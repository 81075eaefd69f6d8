#include "system_error.h"

#include <cerrno>
#include <system_error>

namespace zorvane {

ErrorKind errorKindOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return ErrorKind::missing;
        case EEXIST:
            return ErrorKind::alreadyExists;
        case ENOSPC:
        case EDQUOT:
            return ErrorKind::diskFull;
        case EROFS:
            return ErrorKind::readOnly;
        // The host asks only for locks that do not wait, so a call that would wait met another's lock.
        case EWOULDBLOCK:
            return ErrorKind::lockHeld;
        default:
            return ErrorKind::failure;
    }
}

Error systemError(int errorNumber) {
    return Error{std::generic_category().message(errorNumber), errorKindOf(errorNumber)};
}

}  // namespace zorvane
