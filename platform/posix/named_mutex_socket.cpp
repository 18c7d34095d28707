#include <cerrno>
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/posix/named_mutex_places.h"

namespace {
// A holder is between its bind and its listen for a moment only; a name that stays bound
// without a listener is no show's.
constexpr int kConnectAttempts = 20;
constexpr long kRetryNanoseconds = 10'000'000;

struct AbstractAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

AbstractAddress AddressFor(const std::string& marker) {
    AbstractAddress result;
    result.address.sun_family = AF_UNIX;
    const std::string text = marker + "-" + std::to_string(geteuid());
    // The leading NUL puts the name in the abstract namespace: no file, gone with the socket.
    const std::size_t length = std::min(text.size(), sizeof result.address.sun_path - 1);
    std::memcpy(result.address.sun_path + 1, text.data(), length);
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    return result;
}

enum class Holder { ThisUser, SomeoneElse, Gone };

// Only a connection the kernel accepted carries the listener's credentials. A full queue, or a
// listener we cannot reach, proves nothing about whose it is: it is not taken for ours, so a
// queue that someone else filled can never stop this user's show.
Holder AskHolder(const AbstractAddress& where) {
    UniqueFd probe(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!probe.Valid()) {
        return Holder::SomeoneElse;
    }
    if (connect(probe.Get(), reinterpret_cast<const sockaddr*>(&where.address), where.length) != 0) {
        return errno == ECONNREFUSED ? Holder::Gone : Holder::SomeoneElse;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(probe.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return Holder::SomeoneElse;
    }
    return peer.uid == geteuid() ? Holder::ThisUser : Holder::SomeoneElse;
}
}  // namespace

PlaceOutcome BindUserSocket(const std::string& marker, UniqueFd& held) {
    const AbstractAddress where = AddressFor(marker);
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        UniqueFd socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socketFd.Valid()) {
            return PlaceOutcome::Unusable;
        }
        if (bind(socketFd.Get(), reinterpret_cast<const sockaddr*>(&where.address), where.length) == 0) {
            if (listen(socketFd.Get(), SOMAXCONN) != 0) {
                return PlaceOutcome::Unusable;
            }
            held = std::move(socketFd);
            return PlaceOutcome::Taken;
        }
        if (errno != EADDRINUSE) {
            return PlaceOutcome::Unusable;
        }
        switch (AskHolder(where)) {
        case Holder::ThisUser:
            return PlaceOutcome::HeldElsewhere;
        case Holder::SomeoneElse:
            return PlaceOutcome::Unusable;
        case Holder::Gone: {
            // Not listening (yet), or just gone: look again in a moment.
            const timespec pause{0, kRetryNanoseconds};
            nanosleep(&pause, nullptr);
            break;
        }
        }
    }
    return PlaceOutcome::Unusable;
}
