#include "platform/posix/rasterizer_threads.h"

#include <cstdlib>

void UseFewRasterizerThreads() {
    // Not overwritten: the user's own count stands.
    setenv("LP_NUM_THREADS", "1", 0);
}
