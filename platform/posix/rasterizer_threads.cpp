#include "platform/posix/rasterizer_threads.h"

#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <sched.h>

void KeepRasterizerToOneProcessor() {
    const int processor = sched_getcpu();
    if (std::getenv("LP_NUM_THREADS") || processor < 0) {
        return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    // Each thread has its own mask, and a new thread takes its creator's.
    const std::unique_ptr<DIR, int (*)(DIR*)> tasks(opendir("/proc/self/task"), closedir);
    if (!tasks) {
        return;  // the driver's threads cannot be named: holding this one alone would not help
    }
    while (const dirent* task = readdir(tasks.get())) {
        char* end = nullptr;
        const long id = std::strtol(task->d_name, &end, 10);
        if (end != task->d_name && *end == '\0') {
            sched_setaffinity(static_cast<pid_t>(id), sizeof one, &one);
        }
    }
}
