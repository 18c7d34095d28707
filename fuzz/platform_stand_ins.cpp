// The fuzz targets run one load after another in one process: message boxes say nothing, and
// each bitmap section replaces the one before it instead of living until the process ends.
#include <cstdlib>

#include "platform/posix/dib_section.h"
#include "platform/message_box.h"

int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) {
    return IDOK;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    static void* s_section = nullptr;
    std::free(s_section);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const std::int64_t stride = (std::int64_t{header.biBitCount} * header.biWidth + 31) / 32 * 4;
    const std::int64_t height = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    s_section = stride > 0 && height > 0 ? std::malloc(static_cast<std::size_t>(stride * height)) : nullptr;
    *bits = s_section;
    return static_cast<HBITMAP>(s_section);
}
