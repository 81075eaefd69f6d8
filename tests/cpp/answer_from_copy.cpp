#include "answer_from_copy.h"
#include "posix/system_error.h"
#include "posix/unique_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zorvane {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 256;

void writeAll(const UniqueDescriptor& to, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t written = ::write(to.get(), text.data() + sent, text.size() - sent);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        sent += static_cast<std::size_t>(written);
    }
}

// Reads until the writer closes its end, which the copy does by ending.
Result<std::string> readUntilEnd(const UniqueDescriptor& from, Clock::time_point deadline) {
    std::string text;
    std::array<char, kReadChunk> chunk{};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return Error{"it gave no answer in the time allowed"};
        pollfd waiting{from.get(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return systemError(errno);
        if (ready <= 0) continue;
        const ssize_t got = ::read(from.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return systemError(errno);
        if (got == 0) return text;
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

int waitForEnd(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

bool hasEndedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

Result<std::string> answerFromCopy(const std::function<std::string()>& work, std::chrono::milliseconds limit) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return systemError(errno);
    UniqueDescriptor reading(ends[0]);
    UniqueDescriptor writing(ends[1]);
    const pid_t original = ::getpid();
    const pid_t copy = ::fork();
    if (copy < 0) return systemError(errno);
    if (copy == 0) {
        // The copy goes with the original however it ends, even at once by a quit signal while the work waits
        // on something that never answers; one that ended before the copy could ask has no use for an answer.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != original) ::_exit(0);
        reading = UniqueDescriptor();
        writeAll(writing, work());
        // Without running this process's exit handlers, which are the original's to run.
        ::_exit(0);
    }
    writing = UniqueDescriptor();
    auto answer = readUntilEnd(reading, Clock::now() + limit);
    if (!answer) ::kill(copy, SIGKILL);
    const int status = waitForEnd(copy);
    if (answer && !hasEndedWell(status)) return Error{"it ended before it answered"};
    return answer;
}

}  // namespace zorvane
