// A lock file that only this user can open, so that nobody else can hold its lock.
#pragma once

#include "platform/posix/unique_fd.h"

// <fileName> in the open folder, created (mode 0600) when missing, never through a symbolic
// link and never blocking. Invalid unless it is a regular file of this user's with no access for
// anyone else.
UniqueFd OpenPrivateLockFile(int folder, const char* fileName);
