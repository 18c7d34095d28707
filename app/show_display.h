// The display that a show of this program draws on, as the environment names it: what the
// guards that allow one show per user and display are named after.
#pragma once

#include <string>

// True when VELMORA_BACKEND asks for the X11 show, also where a Wayland compositor answers.
bool X11ShowAsked();

// The display a show started now would draw on, as display_identity.h (platform/posix) tells
// displays apart: the Wayland compositor that answers, unless the X11 show is asked for; else
// DISPLAY's X display. It opens no connection that the show would use, so it can come first.
std::string ShowDisplayIdentity();
