// Forward reading of an open bitmap file through a buffer. A read never goes past the end of
// the file: it reports how much was there and leaves the rest of the destination zero.
#pragma once

#include <cstddef>

#include "platform/file_handles.h"

class BmpFileReader {
public:
    explicit BmpFileReader(HANDLE file) : m_file(file) {}
    BmpFileReader(const BmpFileReader&) = delete;
    BmpFileReader& operator=(const BmpFileReader&) = delete;

    // Fills count bytes; false when the file ends first, the missing bytes then being zero.
    bool Read(void* destination, std::size_t count);
    // One byte; false at the end of the file.
    bool ReadByte(BYTE& value);
    // Moves to offset bytes from the start of the file; false when the position is refused.
    bool SeekFromStart(DWORD offset);

private:
    bool Refill();

    HANDLE m_file;
    BYTE m_buffer[64 * 1024];
    std::size_t m_next = 0;
    std::size_t m_end = 0;
};
