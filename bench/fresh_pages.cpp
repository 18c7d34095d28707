/*
 * Takes memory straight from the kernel, past the heap; the release needs the same byte count and
 * ignores null.
 */
#include "fresh_pages.h"

#include <sys/mman.h>

unsigned char* FreshPages(std::size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<unsigned char*>(pages);
}

void ReleasePages(unsigned char* pages, std::size_t bytes) {
    if (pages) {
        munmap(pages, bytes);
    }
}
