// Watches a show from outside: starts the program given after "--" in a process group of its
// own, reads the middle of the screen through XShm until the picture covers it, and reports the
// time from the fork to that frame. With --watch S and --counter FILE (the count that
// swap_counter keeps) it then counts the program's buffer swaps over S seconds and the CPU time
// (user + system, all its threads) it spent meanwhile. Finally it ends the whole group, helpers
// the program started included (SIGTERM, then SIGKILL if it is still there after 2 s), and
// reports the program's peak resident memory from the kernel's accounting (wait4).
//
// Output, one line: first_frame_ms=... [fps=... cpu_ms_per_frame=... cpu_ms_per_s=...]
// peak_rss_kb=...
// The screen must start black (Xvfb -br); the picture must have no black in its middle.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "program_group.h"
#include <X11/extensions/XShm.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSamplesPerSide = 8;
constexpr unsigned kDarkest = 32;          // every sample brighter than this in some channel
constexpr auto kPollPause = std::chrono::microseconds(250);
constexpr auto kGiveUp = std::chrono::seconds(60);
constexpr auto kSettle = std::chrono::seconds(1);

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "show_probe: %s\n", what);
    std::exit(1);
}

// The middle third of the screen, read with one XShm request per look.
class ScreenMiddle {
public:
    explicit ScreenMiddle(Display* display) : m_display(display) {
        const int screen = DefaultScreen(display);
        m_root = RootWindow(display, screen);
        const int width = DisplayWidth(display, screen);
        const int height = DisplayHeight(display, screen);
        m_x = width / 3;
        m_y = height / 3;
        if (!XShmQueryExtension(display)) {
            Fail("the X server has no MIT-SHM");
        }
        m_image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                  nullptr, &m_shm, static_cast<unsigned>(width / 3),
                                  static_cast<unsigned>(height / 3));
        const auto bytes = static_cast<std::size_t>(m_image->bytes_per_line) *
                           static_cast<std::size_t>(m_image->height);
        m_shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        XSync(display, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
    }
    ScreenMiddle(const ScreenMiddle&) = delete;
    ScreenMiddle& operator=(const ScreenMiddle&) = delete;
    ~ScreenMiddle() {
        XShmDetach(m_display, &m_shm);
        XDestroyImage(m_image);
        shmdt(m_shm.shmaddr);
    }

    // True when every sample of the middle is lit.
    bool PictureShows() {
        XShmGetImage(m_display, m_root, m_image, m_x, m_y, AllPlanes);
        for (int j = 0; j < kSamplesPerSide; ++j) {
            for (int i = 0; i < kSamplesPerSide; ++i) {
                const unsigned long pixel =
                    XGetPixel(m_image, (2 * i + 1) * m_image->width / (2 * kSamplesPerSide),
                              (2 * j + 1) * m_image->height / (2 * kSamplesPerSide));
                const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                if (r <= kDarkest && g <= kDarkest && b <= kDarkest) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    Display* m_display;
    Window m_root;
    int m_x;
    int m_y;
    XImage* m_image;
    XShmSegmentInfo m_shm{};
};

std::uint64_t ReadCount(const volatile std::uint64_t* counter) { return *counter; }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// User + system time of every thread of the process so far, from /proc/PID/stat.
double CpuSeconds(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    char text[1024] = {};
    const std::size_t got = file ? std::fread(text, 1, sizeof text - 1, file) : 0;
    if (file) {
        std::fclose(file);
    }
    // The fields after the command's closing parenthesis, from the state (field 3) on.
    const char* rest = std::strrchr(text, ')');
    unsigned long long user = 0, system = 0;
    if (got == 0 || !rest ||
        std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                    &system) != 2) {
        Fail("cannot read the program's CPU time");
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    double watchSeconds = 0;
    const char* counterPath = nullptr;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--watch") == 0 && first + 1 < argc) {
            watchSeconds = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "--counter") == 0 && first + 1 < argc) {
            counterPath = argv[++first];
        } else {
            Fail("usage: show_probe [--watch SECONDS --counter FILE] -- PROGRAM ARGS...");
        }
    }
    if (first + 1 >= argc || (watchSeconds > 0 && !counterPath)) {
        Fail("usage: show_probe [--watch SECONDS --counter FILE] -- PROGRAM ARGS...");
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        Fail("cannot open the display");
    }
    {
        ScreenMiddle middle(display);
        if (middle.PictureShows()) {
            Fail("the screen is not black before the start");
        }

        const Clock::time_point forked = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            execvp(argv[first + 1], argv + first + 1);
            _exit(127);
        }
        setpgid(child, child);
        while (!middle.PictureShows()) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                Fail("the program ended before its picture showed");
            }
            if (Clock::now() - forked > kGiveUp) {
                kill(-child, SIGKILL);
                Fail("the picture did not show within a minute");
            }
            std::this_thread::sleep_for(kPollPause);
        }
        const Clock::time_point shown = Clock::now();
        std::printf("first_frame_ms=%.1f", 1000 * Seconds(shown - forked));

        if (watchSeconds > 0) {
            const int file = open(counterPath, O_RDONLY | O_CLOEXEC);
            void* shared =
                file < 0 ? MAP_FAILED
                         : mmap(nullptr, sizeof(std::uint64_t), PROT_READ, MAP_SHARED, file, 0);
            if (shared == MAP_FAILED) {
                kill(-child, SIGKILL);
                Fail("cannot map the swap count");
            }
            close(file);
            const auto* counter = static_cast<const volatile std::uint64_t*>(shared);
            std::this_thread::sleep_for(kSettle);
            const std::uint64_t before = ReadCount(counter);
            const double cpuBefore = CpuSeconds(child);
            const Clock::time_point from = Clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(watchSeconds));
            const std::uint64_t after = ReadCount(counter);
            const double cpuAfter = CpuSeconds(child);
            const Clock::time_point to = Clock::now();
            if (after == before) {
                kill(-child, SIGKILL);
                Fail("the program swapped no buffers while it was watched");
            }
            const auto frames = static_cast<double>(after - before);
            std::printf(" fps=%.2f cpu_ms_per_frame=%.3f cpu_ms_per_s=%.1f",
                        frames / Seconds(to - from), 1000 * (cpuAfter - cpuBefore) / frames,
                        1000 * (cpuAfter - cpuBefore) / Seconds(to - from));
        }

        std::printf(" peak_rss_kb=%ld\n", EndGroupForPeakRss(child));
    }
    XCloseDisplay(display);
    return 0;
}
