/*
 * Offers Windows-style file calls over POSIX descriptors, for reading existing files only. A
 * handle is the descriptor number itself cast to a pointer, so nothing is allocated for it and
 * CloseHandle just closes that number. ReadFile and SetFilePointer share the descriptor's file
 * offset, so a read continues where the last read or seek left it.
 */
#include "platform/file_handles.h"

#include <cerrno>
#include <cstdint>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/file_io.h"

namespace {

int Descriptor(HANDLE file) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file));
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD desiredAccess, DWORD /*shareMode*/,
                   void* /*securityAttributes*/, DWORD creationDisposition,
                   DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
    if (!path || desiredAccess != GENERIC_READ || creationDisposition != OPEN_EXISTING) {
        return INVALID_HANDLE_VALUE;
    }
    const int fd = OpenRegularFile(path);
    // Descriptor 0 would become a null handle, so failure is INVALID_HANDLE_VALUE and not null.
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* bytesRead, void* /*overlapped*/) {
    auto* destination = static_cast<char*>(buffer);
    DWORD total = 0;
    BOOL ok = TRUE;
    // One read may return less than asked, so it repeats until count is reached. End of file is
    // success: 100 asked with 60 left gives TRUE and 60.
    while (total < count) {
        const ssize_t got = read(Descriptor(file), destination + total, count - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ok = FALSE;
        }
        if (got <= 0) {
            break;
        }
        total += static_cast<DWORD>(got);
    }
    if (bytesRead) {
        *bytesRead = total;
    }
    return ok;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    if (distance < 0 || distanceHigh || moveMethod != FILE_BEGIN) {
        return INVALID_SET_FILE_POINTER;
    }
    const off_t position = lseek(Descriptor(file), distance, SEEK_SET);
    return position < 0 ? INVALID_SET_FILE_POINTER : static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh) {
    struct stat status {};
    if (fstat(Descriptor(file), &status) != 0) {
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (fileSizeHigh) {
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    }
    // The low 32 bits: a file of 5 GiB gives high 1 and low 1073741824.
    return static_cast<DWORD>(size);
}

BOOL CloseHandle(HANDLE file) {
    return close(Descriptor(file)) == 0 ? TRUE : FALSE;
}
