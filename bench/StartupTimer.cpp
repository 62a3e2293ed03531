// Measures how long a program takes from its start until its first top-level
// window is mapped on the X display, over several runs, and prints the
// median in milliseconds and the largest peak memory (VmHWM) the program had
// reached by then, in kB. The program is ended once its window is there.
// Usage: startup_timer RUNS PROGRAM [ARGS...]   (needs DISPLAY)
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long peakMemoryKb(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(status);
    return kb;
}

// Milliseconds until the first window of the started program is mapped, or
// a negative value when none appeared within 30 seconds.
double timeOneStart(Display* display, char** command, long& peakKb)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp(command[0], command);
        _exit(127);
    }
    if (pid < 0)
        return -1.0;

    double elapsed = -1.0;
    const int fd = ConnectionNumber(display);
    while (elapsed < 0.0) {
        if (XPending(display) == 0) {
            const auto waited = std::chrono::duration<double>(Clock::now() - start).count();
            if (waited > 30.0)
                break;
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    peakKb = std::max(peakKb, peakMemoryKb(pid));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display || runs < 1) {
        std::fprintf(stderr, "startup_timer: %s\n", display ? "RUNS must be at least 1" : "cannot open the display");
        return 2;
    }
    std::vector<double> times;
    long peakKb = 0;
    for (int i = 0; i < runs; ++i) {
        const double ms = timeOneStart(display, argv + 2, peakKb);
        if (ms < 0.0) {
            std::fprintf(stderr, "startup_timer: %s showed no window\n", argv[2]);
            return 1;
        }
        times.push_back(ms);
    }
    XCloseDisplay(display);
    std::sort(times.begin(), times.end());
    std::printf("%.1f %ld\n", times[times.size() / 2], peakKb);
    return 0;
}
