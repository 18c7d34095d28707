// Hands a fuzz input to a loader as a file: an anonymous in-memory file under its /proc path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

class FuzzInputFile {
public:
    FuzzInputFile(const std::uint8_t* data, std::size_t size) : m_fd(memfd_create("fuzz-input", 0)) {
        for (std::size_t done = 0; m_fd >= 0 && done < size;) {
            const ssize_t written = write(m_fd, data + done, size - done);
            if (written <= 0) {
                break;
            }
            done += static_cast<std::size_t>(written);
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;
    ~FuzzInputFile() { close(m_fd); }

    const char* Path() const { return m_path.c_str(); }

private:
    int m_fd;
    std::string m_path;
};
