// Starts a program and reports when its window first shows a given colour on the X screen.
//   first_frame RRGGBB X Y PROGRAM [ARGS...]
// Connects to the display before starting the program, so its own start-up is not counted. Prints
//   {"pid":N}                                       once the program is started
//   {"firstFrameMs":T,"cpuMs":C}                    when the pixel (X, Y) of its first mapped
//                                                   top-level window has the colour; C is the CPU
//                                                   time of the program's process tree until then
// then waits for stdin to close, stops the program and everything it started, and exits.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPollMicroseconds = 2000;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Fields after the command name of /proc/PID/stat: [1] is the parent, [11..14] utime stime cutime cstime.
std::vector<long long> statFields(const std::string& pid) {
    std::ifstream file("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<long long> fields;
    const auto close = text.rfind(')');
    if (close == std::string::npos) return fields;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    while (rest >> field) fields.push_back(std::atoll(field.c_str()));
    return fields;
}

// The CPU time of the tree, reaped children included (their time is added to the parent that waited).
double treeCpuMs(pid_t root) {
    std::vector<std::pair<long long, long long>> all;  // pid, parent
    std::vector<long long> ticks;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
            const auto fields = statFields(entry->d_name);
            if (fields.size() < 15) continue;
            all.emplace_back(std::atoll(entry->d_name), fields[1]);
            ticks.push_back(fields[11] + fields[12] + fields[13] + fields[14]);
        }
        closedir(proc);
    }
    std::vector<long long> tree{root};
    long long total = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (all[j].first == tree[i]) total += ticks[j];
            if (all[j].second == tree[i]) tree.push_back(all[j].first);
        }
    }
    return static_cast<double>(total) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The descendants of `root` that are still alive.
std::vector<pid_t> descendants(pid_t root) {
    std::vector<std::pair<pid_t, pid_t>> all;  // pid, parent
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
            const auto fields = statFields(entry->d_name);
            if (!fields.empty()) all.emplace_back(std::atoi(entry->d_name), static_cast<pid_t>(fields[1]));
        }
        closedir(proc);
    }
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [pid, parent] : all) {
            if (parent == tree[i]) tree.push_back(pid);
        }
    }
    tree.erase(tree.begin());
    return tree;
}

// WebKit's helper processes outlive a program stopped by a signal, and under a session bus they linger
// for seconds, still on the display: a run's leftovers would load the next run and, over many runs,
// use up the display's connections. As the subreaper this process inherits them, so none escapes.
void stopEverything(pid_t child) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    for (pid_t pid : descendants(getpid())) kill(pid, SIGKILL);
    while (waitpid(-1, nullptr, 0) > 0) {
    }
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool pixelIs(Display* display, Window window, int x, int y, unsigned long rgb) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xffffff) == rgb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: first_frame RRGGBB X Y PROGRAM [ARGS...]\n");
        return 2;
    }
    const unsigned long rgb = std::strtoul(argv[1], nullptr, 16);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const double started = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    std::printf("{\"pid\":%d}\n", child);
    std::fflush(stdout);

    // The toolkit also maps tiny helper windows, and maps the main one before giving it its size: the
    // window wanted is any mapped one the pixel lies in.
    std::vector<Window> mapped;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) mapped.push_back(event.xmap.window);
        }
        bool shown = false;
        for (const Window window : mapped) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
                attributes.x >= 0 && attributes.y >= 0 && attributes.width > x && attributes.height > y &&
                pixelIs(display, window, x, y, rgb)) {
                shown = true;
            }
        }
        if (shown) break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_frame: the program ended before showing the colour\n");
            return 1;
        }
        usleep(kPollMicroseconds);
    }
    const double shown = nowMs();
    std::printf("{\"firstFrameMs\":%.1f,\"cpuMs\":%.0f}\n", shown - started, treeCpuMs(child));
    std::fflush(stdout);

    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    stopEverything(child);
    XCloseDisplay(display);
    return 0;
}
