// The names of the guards that let one show of a user's run per display: which spellings of a
// display are one display, and how the Wayland compositor is found whatever path leads to it.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/show_display.h"
#include "platform/posix/display_identity.h"
#include "platform/posix/named_mutex_places.h"
#include "platform/posix/unique_fd.h"

namespace fs = std::filesystem;

namespace {

// The identity is the host and the display number, without the screen. "inet6/[::1]:10.1" loses
// its protocol, brackets and screen, and the loopback address becomes "localhost:10". The display
// number is normalised, so ":012.3" gives ":12", and host names go to lower case. Malformed text
// gives an empty identity, not an error.
TEST(X11DisplayIdentity, OneTextPerDisplayHoweverSpelt) {
    const struct {
        const char* display;
        const char* identity;
    } cases[] = {
        // The local display, whatever the screen and the spelling.
        {":0", ":0"},
        {":0.0", ":0"},
        {":0.1", ":0"},
        {"unix:0", ":0"},
        {"unix:0.0", ":0"},
        {"unix/:0", ":0"},
        {"unix/otherhost:0", ":0"},  // the protocol "unix" is the local socket whatever the host
        {"tcp/:0", ":0"},            // no host: the local socket too
        {":00", ":0"},
        {":012.3", ":12"},
        {":1", ":1"},
        // Over TCP: the host counts, the loopback host under one name.
        {"localhost:0", "localhost:0"},
        {"LocalHost:10.0", "localhost:10"},
        {"127.0.0.1:10", "localhost:10"},
        {"::1:10", "localhost:10"},
        {"[::1]:10", "localhost:10"},
        {"tcp/localhost:10", "localhost:10"},
        {"inet6/[::1]:10.1", "localhost:10"},
        {"Screens.Example.org:2.1", "screens.example.org:2"},
        // A socket's path stands as it is.
        {"/tmp/launch-1/org.x:0", "/tmp/launch-1/org.x:0"},
        // No display.
        {"", ""},
        {"0", ""},
        {":", ""},
        {":x", ""},
        {":0.", ""},
        {":0.x", ""},
        {":0 ", ""},
        {": 0", ""},
        {":-1", ""},
        {":+1", ""},
        {"localhost", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(X11DisplayIdentity(c.display), c.identity) << '"' << c.display << '"';
    }
    // Null is what getenv returns when DISPLAY is unset; it counts as no display.
    EXPECT_EQ(X11DisplayIdentity(nullptr), "");
}

// With an empty identity the marker is the bare program name, without the dash, so there is still
// a name to guard with when no display was recognised.
TEST(MarkerName, OneMarkerPerProgramAndDisplay) {
    EXPECT_EQ(MarkerName("Velmora", ""), "Velmora");
    EXPECT_EQ(MarkerName("Velmora", ":0"), "Velmora-:0");
    EXPECT_EQ(MarkerName("Velmora-idle", ":0"), "Velmora-idle-:0");
    EXPECT_EQ(MarkerName("Velmora", "wayland-pid-42"), "Velmora-wayland-pid-42");
    EXPECT_EQ(MarkerName("Velmora", "localhost:10"), "Velmora-localhost:10");

    // What a file name or a socket's name cannot hold becomes a digest: no '/', short, and
    // still one per display.
    const std::string longHost(100, 'a');
    // The two long hosts differ only after their first hundred characters, and the two paths in a
    // single digit. Cutting a name short, or replacing just the forbidden characters, is therefore
    // not enough to pass.
    const std::string unsafe[] = {"/tmp/launch-1/org.x:0", "/tmp/launch-2/org.x:0",
                                  longHost + "1:0", longHost + "2:0", "host name:0"};
    std::set<std::string> names;
    for (const std::string& display : unsafe) {
        const std::string name = MarkerName("Velmora-idle", display);
        EXPECT_EQ(name.rfind("Velmora-idle-", 0), 0u) << display;
        EXPECT_EQ(name.find('/'), std::string::npos) << display;
        EXPECT_EQ(name.find(' '), std::string::npos) << display;
        // "Velmora-idle-" takes 13 of the 40 characters, which leaves at most 27 for the digest.
        EXPECT_LE(name.size(), 40u) << display;
        names.insert(name);
    }
    // A set keeps equal names once, so a smaller size means that two displays share a marker.
    EXPECT_EQ(names.size(), std::size(unsafe));
}

// A compositor stand-in: a child process listening on a Unix socket, so that the peer it
// gives is a process of its own.
class Listener {
public:
    // Returns only after the child has reported through the pipe whether it is listening, so a
    // test can connect at once without retrying. When no pipe or child can be made, Up() stays
    // false.
    explicit Listener(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and its last byte is never written, so the path is
        // terminated even if it had to be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        m_pid = fork();
        // The socket is made and listened on after the fork, because the peer credentials a client
        // sees are those of the process that called listen; done earlier, they would name the test
        // itself.
        if (m_pid == 0) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const bool up = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                            listen(fd, 4) == 0;
            const char answer = up ? '1' : '0';
            (void)!write(ready[1], &answer, 1);
            // The child never accepts. A client's connect succeeds once it is queued, and since
            // nothing empties the queue, the backlog of 4 limits how many connections one Listener
            // can take in its life.
            pause();
            // Ends the child without running the exit handlers and buffers it inherited from the
            // test program.
            _exit(0);
        }
        // With the parent's write end closed, a child that dies before answering ends the read
        // below at once, and the answer stays '0'.
        close(ready[1]);
        char answer = '0';
        (void)!read(ready[0], &answer, 1);
        close(ready[0]);
        m_up = answer == '1';
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() {
        // The check is vital: m_pid is -1 when the pipe or the fork failed, and kill with -1
        // signals every process the user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            // Reaps the child, so that no zombie keeps its process id.
            waitpid(m_pid, nullptr, 0);
        }
    }

    bool Up() const { return m_up; }
    std::string Identity() const { return "wayland-pid-" + std::to_string(m_pid); }

private:
    pid_t m_pid = -1;
    bool m_up = false;
};

// Makes the kind of descriptor that a compositor hands over in WAYLAND_SOCKET: already connected
// to the listener. Gives an empty UniqueFd when nobody listens there.
UniqueFd ConnectTo(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return {};
    }
    return fd;
}

class WaylandIdentity : public testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, since mkdtemp puts the chosen name in
        // place of the X's.
        char pattern[] = "/tmp/velmora-wayland-id-XXXXXX";
        m_folder = mkdtemp(pattern);
        // The link leads back to the folder it lies in, so "link/wayland-1" and "wayland-1" are
        // one socket under two paths. remove_all deletes the link itself and does not follow it.
        fs::create_symlink(m_folder, m_folder / "link");
        // Keeps the session the tests run in from leaking into the results, and clears what the
        // previous test has set.
        for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                 "VELMORA_BACKEND", "DISPLAY"}) {
            unsetenv(name);
        }
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // No value unsets the variable, while an empty string sets it to nothing; the "emptyName" row
    // relies on the difference.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    fs::path m_folder;
};

TEST_F(WaylandIdentity, EveryPathToOneCompositorGivesItsProcess) {
    Listener compositor(m_folder / "wayland-1");
    Listener other(m_folder / "wayland-2");
    ASSERT_TRUE(compositor.Up() && other.Up());
    // The table holds the descriptors as text only, so these objects must live until the loop is
    // done.
    const UniqueFd handedOver = ConnectTo(m_folder / "wayland-1");
    const UniqueFd handedOverOther = ConnectTo(m_folder / "wayland-2");
    ASSERT_TRUE(handedOver.Valid() && handedOverOther.Valid());
    const UniqueFd notASocket(open("/dev/null", O_RDONLY | O_CLOEXEC));
    const std::string folder = m_folder.string();
    const std::string none;

    // WAYLAND_SOCKET comes before WAYLAND_DISPLAY, and a bad value there does not fall back: "3x"
    // gives no identity although wayland-1 would answer. A relative name needs an absolute runtime
    // folder. 999 stands for a number with no open descriptor behind it.
    const struct {
        const char* name;
        std::optional<std::string> waylandDisplay, waylandSocket, runtime;
        std::string identity;
    } cases[] = {
        {"absolutePath", folder + "/wayland-1", {}, {}, compositor.Identity()},
        {"inTheRuntimeFolder", "wayland-1", {}, folder, compositor.Identity()},
        {"runtimeFolderThroughALink", "wayland-1", {}, folder + "/link", compositor.Identity()},
        {"absolutePathThroughALink", folder + "/link/wayland-1", {}, "/nowhere", compositor.Identity()},
        {"anotherCompositor", "wayland-2", {}, folder, other.Identity()},
        {"handedOverSocket", {}, std::to_string(handedOver.Get()), {}, compositor.Identity()},
        {"handedOverWinsOverTheName", "wayland-1", std::to_string(handedOverOther.Get()), folder,
         other.Identity()},
        {"nothingNamed", {}, {}, folder, none},
        {"emptyName", "", {}, folder, none},
        {"noRuntimeFolder", "wayland-1", {}, {}, none},
        {"relativeRuntimeFolder", "wayland-1", {}, "tmp", none},
        {"noSocketThere", "wayland-9", {}, folder, none},
        {"handedOverNotANumber", "wayland-1", "3x", folder, none},
        {"handedOverNotASocket", {}, std::to_string(notASocket.Get()), {}, none},
        {"handedOverClosed", {}, "999", {}, none},
    };
    for (const auto& c : cases) {
        Set("WAYLAND_DISPLAY", c.waylandDisplay);
        Set("WAYLAND_SOCKET", c.waylandSocket);
        Set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(WaylandDisplayIdentity(), c.identity) << c.name;
    }
}

// The show's display: the compositor unless the X11 show is asked for, else DISPLAY's.
TEST_F(WaylandIdentity, TheShowsDisplayIsTheOneItDrawsOn) {
    // The environment is changed between the calls and each answer must follow it, so
    // ShowDisplayIdentity may not keep an earlier result.
    Listener compositor(m_folder / "wayland-1");
    ASSERT_TRUE(compositor.Up());
    setenv("DISPLAY", "unix:3.0", 1);
    EXPECT_EQ(ShowDisplayIdentity(), ":3");
    setenv("WAYLAND_DISPLAY", (m_folder / "wayland-1").c_str(), 1);
    EXPECT_EQ(ShowDisplayIdentity(), compositor.Identity());
    setenv("VELMORA_BACKEND", "x11", 1);
    EXPECT_EQ(ShowDisplayIdentity(), ":3");
    unsetenv("VELMORA_BACKEND");
    // A compositor that cannot be reached counts as none, so the answer falls back to DISPLAY,
    // where "unix:3.0" is ":3".
    setenv("WAYLAND_DISPLAY", (m_folder / "gone").c_str(), 1);
    EXPECT_EQ(ShowDisplayIdentity(), ":3");
}

}  // namespace
