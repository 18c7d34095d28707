// platform/gtk/ is the dialogs' side, on GTK 3 and GIO: dialogs and their controls, the file
// chooser, message boxes, cursors, the face colour, opening a link. Only the core's GTK seam
// calls it, and it calls the framework only through the table given to its entry; the show's
// process never needs it unless a box must be shown.
// GTK is started only when the program first needs a dialog, so that a show that never shows
// a box never pays for it.
#pragma once

// Starts GTK on the first call. False when there is no display to open.
bool EnsureGtk();

// Handles GTK's next event, waiting for one.
void WaitForGtkEvent();

// Runs GTK's pending work until nothing is left, so that a closed window is gone from the screen.
void DrainGtkEvents();
