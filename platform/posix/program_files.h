// Files that come with the program, found from where the program itself is: beside it in the
// build tree, or in the install tree relative to its bin/ folder. Never from the environment,
// so nothing outside can change which code or data the program takes.
#pragma once

#include <initializer_list>
#include <string>

// The first of the paths, each relative to the program's own folder, that exists; empty when
// none does or the program's folder cannot be known.
std::string FindProgramFile(std::initializer_list<const char*> relativeToProgram);

// The same for a folder: a file of that name (such as /usr/bin/locale beside /usr/bin/velmora)
// is passed over.
std::string FindProgramFolder(std::initializer_list<const char*> relativeToProgram);
