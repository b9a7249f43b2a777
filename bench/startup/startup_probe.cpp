// Starts a program and prints the milliseconds from its exec to the first window it maps on
// the X display, as the X server reports the mapping, and the processor time its main thread
// had used by then (from /proc/<pid>/schedstat: on a busy machine the wall time mostly
// measures the others); then ends the program. Both programs of bench/startup are timed by
// this one observer, so the ratio compares like with like.
//
//     startup_probe <program> [arguments...]

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Asks the server for the map events of every top-level window, before the program starts.
bool watchTopLevelMaps(xcb_connection_t *c, xcb_window_t root)
{
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(c, cookie), &std::free);
    return !error;
}

// Waits for the first map of a managed (not override-redirect) top-level window.
bool waitForFirstMap(xcb_connection_t *c)
{
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        if (!reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
            return true;
    }
    return false;
}

// Processor time of the process's main thread so far, in ms; -1 when unknown.
double cpuMs(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/schedstat", int(pid));
    std::FILE *f = std::fopen(path, "r");
    if (!f)
        return -1;
    unsigned long long ns = 0;
    const bool read = std::fscanf(f, "%llu", &ns) == 1;
    std::fclose(f);
    return read ? ns / 1e6 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe <program> [arguments...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (!watchTopLevelMaps(c, root)) {
        std::fprintf(stderr, "startup_probe: cannot watch the root window\n");
        return 2;
    }

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("startup_probe: exec");
        _exit(127);
    }
    const bool mapped = waitForFirstMap(c);
    const double elapsed = nowMs() - start;
    const double cpu = cpuMs(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    if (!mapped) {
        std::fprintf(stderr, "startup_probe: the connection ended before a window was mapped\n");
        return 1;
    }
    std::printf("%.2f %.2f\n", elapsed, cpu);
    return 0;
}
