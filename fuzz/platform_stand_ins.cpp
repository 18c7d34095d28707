// The fuzz targets run one load after another in one process: each bitmap section is a heap
// block that lives until FreeDIBSectionBits gives it back, as the program's own do. Nothing else
// holds it, so a section a failed load keeps is a leak that LeakSanitizer reports.
#include <cstdint>
#include <cstdlib>

#include "platform/dib_section.h"

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const std::int64_t stride = (std::int64_t{header.biBitCount} * header.biWidth + 31) / 32 * 4;
    const std::int64_t height = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    *bits = header.biWidth > 0 && stride > 0 && height > 0
                ? std::malloc(static_cast<std::size_t>(stride * height))
                : nullptr;
    return static_cast<HBITMAP>(*bits);
}

void FreeDIBSectionBits(void* bits) {
    std::free(bits);
}
