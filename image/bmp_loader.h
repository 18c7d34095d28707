// Reads a Windows bitmap file into DecodedImage.
#pragma once

// True when DecodedImage holds the picture; false after the failure has been shown.
bool LoadBmpFile(const char* path);
