// A module that comes with the program, checked before the dynamic loader may map it (the
// loader would wait for ever on a named pipe, and die of SIGBUS on a file cut short), then
// mapped from the descriptor that was checked, so that nothing can be exchanged in between.
#pragma once

#include <string>

#include "platform/posix/unique_fd.h"

// The module at path, opened, when the program may load it: the file the path resolves to is a
// regular file of the installation's owner (the owner of the program file, or root), writable
// by nobody else; every folder above it, from the root down, is that owner's and writable by
// nobody else unless sticky; it is of a sane size, a shared object for this machine whose
// headers and every segment lie within the file. Nothing is waited on. Invalid otherwise.
UniqueFd OpenLoadableProgramModule(const std::string& path);

// The name under which the dynamic loader maps the very file that was checked, whatever its
// path names by then.
std::string CheckedModulePath(const UniqueFd& module);

// The entry of that name in the module that comes with the program, found beside the program
// (the build tree) or at fromProgram, a path relative to the program's folder (an installed
// tree), checked by OpenLoadableProgramModule and loaded for the rest of the process. Without
// it the program cannot do what it must: when the module is missing or cannot be loaded it says
// so on standard error, in one line (missingText or brokenText, translated), and ends with
// status 2.
void* LoadProgramModuleEntry(const char* fileName, const char* fromProgram, const char* entry,
                             const char* missingText, const char* brokenText);
