// Reading files through handles: open, read, seek, close. They stand on the regular-file open
// of platform/posix/file_io.h.
#pragma once

#include "platform/windows_types.h"

using HANDLE = void*;

// The handle value that CreateFileA gives on failure.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(-1);

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Opens an existing regular file for reading (desiredAccess GENERIC_READ, creationDisposition
// OPEN_EXISTING). Files cannot be locked against other readers here, so shareMode has no effect.
// INVALID_HANDLE_VALUE on any failure, also for a folder or a device.
HANDLE CreateFileA(LPCSTR path, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Reads up to count bytes from the current position; fewer only at the end of the file.
// *bytesRead gets the count delivered. FALSE on a read error.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* bytesRead, void* overlapped);

// Moves the position to distance bytes from the start (moveMethod FILE_BEGIN, no high part).
// A position past the end is allowed; a negative distance fails. Returns the new position, or
// INVALID_SET_FILE_POINTER.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);

// The file's size: its low 32 bits, the high ones in *fileSizeHigh. INVALID_FILE_SIZE on failure
// (or as the low part of a size; *fileSizeHigh is then set).
DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh);

BOOL CloseHandle(HANDLE file);
