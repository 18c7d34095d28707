// The picture of a show, loaded by the loader its path names, and the messages a show gives
// when it cannot go on.
#pragma once

#include "display/saver_rules.h"

// Loads the picture and builds TextureImage from it, or shows why not: the loader's own
// message, if it has one, then the show's message for that kind of picture, or the message for
// too little memory. The decoded picture is freed as soon as the texture holds it, before any
// window or GL driver takes memory of its own, since nothing reads it again.
bool LoadPictureTexture(PictureLoader loader, const char* path);

// A message box with no owner, the system's caption and an OK button.
void ShowMessage(const char* text);
