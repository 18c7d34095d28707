// What kind of frame a JPEG file holds, read from its markers alone, before any decode.
#pragma once

// True when the file's frame header names a progressive frame (Huffman or arithmetic coded):
// its decoder keeps every coefficient of the whole photo until the last scan. False for any
// other frame, and for a file that cannot be read or has no frame header before its first scan;
// the loader itself then judges the file.
bool IsProgressiveJpegFile(const char* path);
