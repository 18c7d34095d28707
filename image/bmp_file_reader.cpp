/*
 * Serves a read first from the bytes between m_next and m_end, then from the file, so the file's
 * own position runs ahead of the reader's by whatever is still buffered.
 */
#include "image/bmp_file_reader.h"

#include <algorithm>
#include <cstring>

bool BmpFileReader::Refill() {
    DWORD got = 0;
    ReadFile(m_file, m_buffer, sizeof m_buffer, &got, nullptr);
    m_next = 0;
    m_end = got;
    return got > 0;
}

bool BmpFileReader::Read(void* destination, std::size_t count) {
    auto* out = static_cast<BYTE*>(destination);
    const std::size_t buffered = std::min(count, m_end - m_next);
    std::memcpy(out, m_buffer + m_next, buffered);
    m_next += buffered;
    std::size_t done = buffered;
    // Large reads go straight into place; small ones through the buffer.
    while (done < count && count - done >= sizeof m_buffer) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        ReadFile(m_file, out + done, chunk, &got, nullptr);
        done += got;
        // A short chunk ends the direct reads; the loop below then asks Refill, which settles
        // whether the file has ended.
        if (got < chunk) {
            break;
        }
    }
    while (done < count && Refill()) {
        const std::size_t part = std::min(count - done, m_end);
        std::memcpy(out + done, m_buffer, part);
        m_next = part;
        done += part;
    }
    std::memset(out + done, 0, count - done);
    return done == count;
}

bool BmpFileReader::ReadByte(BYTE& value) {
    if (m_next == m_end && !Refill()) {
        value = 0;
        return false;
    }
    value = m_buffer[m_next++];
    return true;
}

bool BmpFileReader::SeekFromStart(DWORD offset) {
    // The buffered bytes belong to the old position, so they are dropped and the next read refills
    // from the new one.
    m_next = m_end = 0;
    return SetFilePointer(m_file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) !=
           INVALID_SET_FILE_POINTER;
}
