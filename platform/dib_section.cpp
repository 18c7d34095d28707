#include "platform/dib_section.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Every section stays on this list until it is freed or the process ends, so its memory is never
// unreachable.
struct Section {
    Section* next;
    alignas(16) BYTE bits[1];
};

Section* g_sections = nullptr;

}  // namespace

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE /*section*/, DWORD /*offset*/) {
    if (bits) {
        *bits = nullptr;
    }
    if (!info || !bits || usage != DIB_RGB_COLORS) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const std::int64_t height = header.biHeight < 0 ? -std::int64_t{header.biHeight}
                                                    : std::int64_t{header.biHeight};
    const std::int64_t stride = (std::int64_t{header.biBitCount} * header.biWidth + 31) / 32 * 4;
    // Both factors are below 2^38, so the product cannot overflow.
    const std::int64_t size = stride * height;
    if (header.biWidth <= 0 || stride <= 0 || height == 0 ||
        static_cast<std::uint64_t>(size) > SIZE_MAX - sizeof(Section)) {
        return nullptr;
    }
    auto* node = static_cast<Section*>(std::malloc(sizeof(Section) + static_cast<std::size_t>(size)));
    if (!node) {
        return nullptr;
    }
    node->next = g_sections;
    g_sections = node;
    *bits = node->bits;
    return reinterpret_cast<HBITMAP>(node);
}

void FreeDIBSectionBits(void* bits) {
    for (Section** link = &g_sections; *link; link = &(*link)->next) {
        if ((*link)->bits == bits) {
            Section* const freed = *link;
            *link = freed->next;
            std::free(freed);
            return;
        }
    }
}
