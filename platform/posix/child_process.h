// Programs that this process starts and waits for on its loop: the show the idle host starts,
// the lock command.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Starts the program at path with argv (argv[0] first), the environment as it is, and every
// signal at its default action and unblocked. -1 when it could not be started; errno says why.
pid_t StartProgram(const std::string& path, const std::vector<std::string>& argv);
