// Large picture blocks on huge pages: a block filled at once then faults in a few 2 MiB pages
// instead of thousands of small ones.
#pragma once

#include <cstddef>

// Asks the kernel to back the whole 2 MiB pages inside [block, block + bytes) with huge pages
// when they are first touched. Only advice: where the kernel has none to give, nothing changes.
void AdviseHugePages(void* block, std::size_t bytes);
