// How many threads a software GL driver rasterizes with. Mesa's llvmpipe starts one per
// processor by default and hands each frame's tiles to all of them, which for one turning square
// costs far more CPU per frame than it saves in time; a GPU's driver reads no such setting.
#pragma once

// Has the driver rasterize on one thread beside the caller's, unless the user chose a count
// (LP_NUM_THREADS). The driver reads it once, as it loads: call it before any GL start-up and
// before any other thread exists (it changes the environment).
void UseFewRasterizerThreads();
