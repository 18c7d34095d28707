// The show's GLUT window known to the desktop as the program's other windows are: the same
// WM_CLASS and the program's icon at every size, drawn from the icon resource without GTK.
#pragma once

// Needs the window's GL context current.
void IdentifyCurrentGlWindow();
