// The show's GLUT window, with its GL context current: known to the desktop as the program's
// other windows are, and its frames in step with the display.
#pragma once

// The same WM_CLASS as the program's other windows and the program's icon at every size, drawn
// from the icon resource without GTK.
void IdentifyCurrentGlWindow();

// Each buffer swap waits for the display's next refresh where the GL can be asked to (a swap
// interval of 1), so a show on a real display runs at its refresh rate instead of drawing as
// fast as the processor can. Where none of the GL's swap-control extensions is offered, nothing
// changes.
void SyncSwapsToRefresh();

// No pointer over the window: a cursor without pixels, made with the core protocol's own
// requests. Xlib's bitmap and cursor calls would first look for a themed cursor of that shape,
// loading Xcursor and reading the icon themes' indexes: 3 to 4 ms of the first frame.
void HideCursorOverCurrentGlWindow();
