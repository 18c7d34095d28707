// Where a software GL driver's rasterizer threads run. Mesa's llvmpipe starts one per processor
// (unless LP_NUM_THREADS chooses a count) and hands each frame's tiles to all of them: the first
// frame comes soonest so, but spread over the processors the threads cost far more CPU per frame
// than they save in time for one turning square. Taking turns on one processor, they cost what
// one thread costs. A GPU's driver has no such threads.
#pragma once

// From now on every thread of the process, and every thread they start, runs on the processor
// the caller runs on, unless the user chose the driver's count (LP_NUM_THREADS), which stands
// as it is. Call it once the first frame is shown, with no other thread of the program's own
// running that needs a processor of its own.
void KeepRasterizerToOneProcessor();
