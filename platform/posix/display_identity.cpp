#include "platform/posix/display_identity.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <sys/socket.h>
#include <sys/un.h>

#include "platform/posix/unique_fd.h"

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// The loopback interface's names: one X server listens on it.
std::string_view HostIdentity(const std::string& lowerHost) {
    const bool loopback = lowerHost == "127.0.0.1" || lowerHost == "::1" || lowerHost == "[::1]";
    return loopback ? std::string_view("localhost") : std::string_view(lowerHost);
}

// The process that answers on the socket, by the kernel's credentials of the peer.
bool PeerProcess(int socketFd, pid_t& process) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return false;
    }
    process = peer.pid;
    return true;
}

// WAYLAND_SOCKET, read as libwayland reads it: a whole decimal number.
bool HandedOverSocket(const char* text, int& fd) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0 || value > INT32_MAX) {
        return false;
    }
    fd = static_cast<int>(value);
    return true;
}

// WAYLAND_DISPLAY's socket, where libwayland looks for it; empty when it would find none.
std::string NamedSocketPath(const char* name) {
    if (name[0] == '/') {
        return name;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') {
        return {};
    }
    return std::string(runtime) + "/" + name;
}

// A connection that never waits: one the kernel queues carries the listener's credentials
// at once, whether or not the compositor ever takes it.
bool ListeningProcess(const std::string& path, pid_t& process) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const UniqueFd probe(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    return probe.Valid() &&
           connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           PeerProcess(probe.Get(), process);
}

}  // namespace

std::string X11DisplayIdentity(const char* display) {
    if (!display || !*display) {
        return {};
    }
    std::string_view text(display);
    if (text.front() == '/') {
        return std::string(text);
    }
    std::string_view protocol;
    if (const std::size_t slash = text.rfind('/'); slash != std::string_view::npos) {
        protocol = text.substr(0, slash);
        text.remove_prefix(slash + 1);
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    const std::string_view host = text.substr(0, colon);
    std::string_view number = text.substr(colon + 1);
    if (const std::size_t dot = number.find('.'); dot != std::string_view::npos) {
        if (!AllDigits(number.substr(dot + 1))) {
            return {};
        }
        number = number.substr(0, dot);
    }
    if (!AllDigits(number)) {
        return {};
    }
    number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));
    // The client library's own rule: "unix" as protocol or host, or no host, is the local socket.
    const bool local = protocol == "unix" || host.empty() || host == "unix";
    const std::string lowerHost = local ? std::string() : LowerCase(host);
    std::string identity(HostIdentity(lowerHost));
    identity += ':';
    identity += number;
    return identity;
}

std::string WaylandDisplayIdentity() {
    pid_t compositor = 0;
    if (const char* handed = std::getenv("WAYLAND_SOCKET")) {
        int fd = -1;
        if (!HandedOverSocket(handed, fd) || !PeerProcess(fd, compositor)) {
            return {};
        }
    } else {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        if (!name || !*name || !ListeningProcess(NamedSocketPath(name), compositor)) {
            return {};
        }
    }
    return "wayland-pid-" + std::to_string(compositor);
}
