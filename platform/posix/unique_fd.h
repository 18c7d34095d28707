// The owner of one file descriptor: closes it when it goes.
#pragma once

#include <utility>

#include <unistd.h>

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    // Leaves other at -1, so that only one owner closes the descriptor.
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        // The descriptor held before passes to other, which closes it when destroyed;
        // self-assignment changes nothing.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~UniqueFd() {
        // 0 is a valid descriptor, so only negative values mean empty.
        if (m_fd >= 0) {
            close(m_fd);
        }
    }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
