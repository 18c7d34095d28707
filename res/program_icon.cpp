// The program's icon (group 128, image 1): a picture turned away from the viewer, 32 × 32
// pixels in the 16 standard colours, and drawn from data/velmora.svg at the larger sizes.
#include "platform/icon_resource.h"
#include "program_icon_drawn.h"
#include "res/program_resources.h"

namespace {
// One string per row from the top, one character per pixel. The hexadecimal digits are places in
// the palette below: C is entry 12, RGB(0, 0, 255), and B is entry 11, RGB(255, 255, 0). A dot is
// no digit and marks the ground around the picture. Keep 32 rows of 32 characters: the compiler
// refuses a 33rd row, but a row left out becomes a null pointer and a short row goes unnoticed.
constexpr const char* kRows[32] = {
    "................................",
    "................................",
    "...0............................",
    "...080000.......................",
    "...0CC88880000..................",
    "...0CCCCCCC88880000.............",
    "...0CCCCCCCCCCCC88880000........",
    "...0CCCCCCCCCCCCCCCCC88880000...",
    "...0CCCCCBBBCCCCCCCCCCCCCC880...",
    "...0EECCBBBBBCCCCCCCCCCCCCCC0...",
    "...0EEEBBBBBBBEECCCCCCCCCCCC0...",
    "...0EEEBBBBBBBEEEEEEEEEEEECC0...",
    "...0EEEEBBBBBEEEEEEEEEEEEEEE0...",
    "...0EEEEEBBBBEEEEEEEEEEEEEEE0...",
    "...0EEEEEEEEEEEEEEEEEEEEEEEE0...",
    "...0EEEEEEEEEEEEEEEEEEEEEEEE0...",
    "...0EEEEEEEEEAAAAEEEEEEEEEEE0...",
    "...0EEEEEEEAAAAAAAEEEEEEEEEE0...",
    "...0EEEEEEAAAAAAAAAEEEEEEEEE0...",
    "...0EEEEEAAAAAAAAAAAAEEEEEEA0...",
    "...0EEEEAAAAAAAAAAAAAAAEAAAA0...",
    "...0EEEAAAAAAAAAAAAAAAAAA2220...",
    "...0AAAAAAAAAAAAA222222222220...",
    "...0AAAAA22222222222222222880...",
    "...02222222222222222288880000...",
    "...022222222222288880000........",
    "...0222222288880000.............",
    "...02288880000..................",
    "...080000.......................",
    "...0............................",
    "................................",
    "................................",
};

// Group 128 is IDR_MAINFRAME, the icon that the about box shows. Four bits per pixel match the
// sixteen colours, whose order must stay as it is because the digits in kRows count on it.
constexpr IconResource kIconGroups[] = {{
    128, 1, 1041, 32, 32, 4,
    {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
     RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
     RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
     RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)},
    kRows,
    kProgramIconDrawn,
}};
}  // namespace

std::span<const IconResource> IconGroups() {
    return kIconGroups;
}
