/*
 * Rounds the start up and the end down to 2 MiB: 5 MiB at address 3 MiB advise 4 to 8 MiB, while 2
 * MiB there hold no whole page and cause no call.
 */
#include "platform/posix/huge_pages.h"

#include <cstdint>

#include <sys/mman.h>

void AdviseHugePages(void* block, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}
