// A module that comes with the program, checked before the dynamic loader may map it: the
// loader would wait for ever on a named pipe, and die of SIGBUS on a file cut short.
#pragma once

#include <string>

// True when path is a module the program may load: a regular file of the installation's owner
// (the owner of the program file, or root), in a folder of that owner's, neither writable by
// anyone else; of a sane size; a shared object for this machine whose headers and every segment
// lie within the file. Nothing is waited on.
bool IsLoadableProgramModule(const std::string& path);
