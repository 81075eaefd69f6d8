#pragma once

// The processes below this one, read from a list of the processes that run: the web view's helpers, and the
// sandboxes they run in, which the host ends when a helper does not end by itself.

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct RunningProcess {
    int id = 0;
    int parent = 0;
    std::string program;  // the file name of the program it was started as, without its folder
    bool isStopped = false;  // stopped by a signal or a tracer: it runs nothing until continued, so answers nothing
};

// Which of the processes that run a program to end: every one, or only those stopped.
enum class WhichToEnd { every, stopped };

// Every process below `root`: its children, theirs, and so on, each after its parent.
std::vector<int> descendantsOf(const std::vector<RunningProcess>& processes, int root);

// What to end so that each process below `root` that runs `program` ends with the branch it hangs on: the child of
// `root` it descends from and all below that child, such as the sandbox it was started in, which waits on it and
// would run on without it. Branches with no such process are left out, and with `stopped`, branches whose process
// running `program` is not stopped.
std::vector<int> branchesRunning(const std::vector<RunningProcess>& processes, int root, std::string_view program,
                                 WhichToEnd which = WhichToEnd::every);

}  // namespace zorvane
