// The show's window over every monitor of the screen. With one monitor the window goes full
// screen the usual way. With several, a window manager that can lay a full-screen window over
// chosen monitors is asked to lay it over all of them; any other gets a frameless window above
// the others over the whole screen. The scene is then drawn once across all the monitors.
#pragma once

// Call once, with the show's GLUT window current.
void GoFullScreen();
