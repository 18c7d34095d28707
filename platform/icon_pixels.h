// An icon resource as ARGB pixels at any square size: a size at which the icon is drawn gives
// that drawing; any other is scaled from its pixels with edges kept sharp: a size that is a
// whole multiple of the icon's repeats each pixel; any other (48 from 32) is drawn at the least
// common multiple by repetition and then averaged down in blocks (3× then ½ for 48), so that no
// edge blurs over more than one pixel.
#pragma once

#include <cstdint>
#include <vector>

struct IconResource;

// size × size pixels, top row first, each 0xAARRGGBB, not premultiplied; transparent where the
// icon is. Averaged pixels weigh colours by their cover, so no dark fringe forms at the edges.
std::vector<std::uint32_t> IconArgb(const IconResource& icon, int size);
