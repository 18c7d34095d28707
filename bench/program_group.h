// The end of a program the probes forked into a process group of its own.
#pragma once

#include <sys/types.h>

// Ends the group with SIGTERM, and with SIGKILL when it is still there after 2 s (a program
// may catch SIGTERM and notice it only at its next event); returns the kernel's peak resident
// size of the program and the helpers it waited for, in KiB.
long EndGroupForPeakRss(pid_t child);
