// platform/posix/ holds the system services on POSIX and GLib: files, the settings key file,
// the single-instance guard, signals, translations, the files and the module that come with the
// program. No toolkit, no display, and nothing of the framework: the core, the loaders and the
// application call it.
// Opening files that are to be read, so that neither the open nor the reads can wait on
// another program.
#pragma once

#include <cstdio>

// A descriptor for reading the regular file at path (blocking reads, closed on exec), or -1: a
// folder, a named pipe or a device is refused without being waited on.
int OpenRegularFile(const char* path);

// fopen(path, "rb") for a regular file only, as OpenRegularFile; null otherwise.
std::FILE* OpenRegularFileStream(const char* path);
