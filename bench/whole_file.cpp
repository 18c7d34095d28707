#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fresh_pages.h"

WholeFile ReadWholeFile(const char* path) {
    WholeFile whole{};
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file < 0 || fstat(file, &info) != 0) {
        if (file >= 0) {
            close(file);
        }
        return whole;
    }
    whole.bytes = static_cast<std::size_t>(info.st_size);
    whole.data = FreshPages(whole.bytes);
    std::size_t done = 0;
    while (whole.data && done < whole.bytes) {
        const ssize_t got = read(file, whole.data + done, whole.bytes - done);
        if (got <= 0) {
            ReleaseWholeFile(whole);
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(file);
    return whole;
}

void ReleaseWholeFile(WholeFile& file) {
    ReleasePages(file.data, file.bytes);
    file = {};
}
