// Frames in step with the display: each buffer swap waits for the display's next refresh where
// the GL can be asked to (a swap interval of 1), so a show on a real display runs at its refresh
// rate instead of drawing as fast as the processor can. Where none of the GL's swap-control
// extensions is offered, nothing changes.
#pragma once

// Needs the window's GL context current.
void SyncSwapsToRefresh();
