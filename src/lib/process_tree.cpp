/*
 * Works on a snapshot of the running processes, following parent links to find what lies below one
 * process and which branches to end. The public functions share no state, and each lookup scans
 * the whole list. The branch search runs the descendant walk once for each child of the root.
 */
#include "process_tree.h"

#include <algorithm>

namespace zorvane {

namespace {

std::vector<int> childrenOf(const std::vector<RunningProcess>& processes, int parent) {
    std::vector<int> children;
    for (const RunningProcess& process : processes) {
        // A process listed as its own parent is not counted as its own child.
        if (process.parent == parent && process.id != parent) children.push_back(process.id);
    }
    return children;
}

bool runs(const std::vector<RunningProcess>& processes, int id, std::string_view program, WhichToEnd which) {
    return std::any_of(processes.begin(), processes.end(), [&](const RunningProcess& process) {
        return process.id == id && process.program == program && (which == WhichToEnd::every || process.isStopped);
    });
}

}  // namespace

// Breadth first, each process met once, so a list read while processes come and go cannot loop.
std::vector<int> descendantsOf(const std::vector<RunningProcess>& processes, int root) {
    std::vector<int> found = {root};
    // The list is result and queue at once: the size is read again each pass, and an index
    // survives the reallocation that push_back may cause.
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (const int child : childrenOf(processes, found[next])) {
            if (std::find(found.begin(), found.end(), child) == found.end()) found.push_back(child);
        }
    }
    found.erase(found.begin());
    return found;
}

std::vector<int> branchesRunning(const std::vector<RunningProcess>& processes, int root, std::string_view program,
                                 WhichToEnd which) {
    std::vector<int> ended;
    for (const int child : childrenOf(processes, root)) {
        std::vector<int> branch = descendantsOf(processes, child);
        branch.insert(branch.begin(), child);
        const bool leadsToProgram =
            std::any_of(branch.begin(), branch.end(), [&](int id) { return runs(processes, id, program, which); });
        // One match takes the whole branch: if 2 and 4 are children of 1, and only 3, below 2,
        // runs the program, the result is 2, 3.
        if (leadsToProgram) ended.insert(ended.end(), branch.begin(), branch.end());
    }
    return ended;
}

}  // namespace zorvane
