// Per-user profile strings, kept in a key file:
//   $XDG_CONFIG_HOME/<registry key>/<application>.ini, section [<section>], key <entry>.
// Every string reads back byte for byte, whatever it holds.
#pragma once

#include <string>

struct ProfileLocation {
    std::string registryKey; // the maker's folder
    std::string application; // the file's name, without ".ini"
};

// The stored string, or fallback when the file, the section or the entry is missing, unreadable
// or damaged, or when the file is no regular file (a named pipe, a device: never waited on).
// A byte-order mark at the file's start is skipped; a value written by hand that is not UTF-8
// reads as the bytes it holds. A value whose "file://" form holds a NUL (%00), which no save
// writes, reads as fallback, and standard error says why.
std::string ReadProfileString(const ProfileLocation& where, const char* section, const char* entry,
                              const char* fallback);

// Stores value, creating folders and the file as needed and keeping the file's other entries.
// The file is replaced atomically (mode 0600); saves of this program take turns through
// <application>.ini.lock beside it, which only this user can open, and each one first removes
// what saves killed halfway left behind. False when it could not be written, when something
// that is not a regular file stands in the file's place, or when another save does not let go.
bool WriteProfileString(const ProfileLocation& where, const char* section, const char* entry,
                        const std::string& value);
