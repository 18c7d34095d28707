// The picture of a show, loaded by the loader its path names, and the messages a show gives
// when it cannot go on.
#pragma once

#include "display/saver_rules.h"

// Loads the picture into DecodedImage, or shows why not: the loader's own message, if it has
// one, then the show's message for that kind of picture.
bool LoadPicture(PictureLoader loader, const char* path);

// The picture's storage back to the heap, the way its loader allocated it.
void ReleasePicture(PictureLoader loader);

// A message box with no owner, the system's caption and an OK button.
void ShowMessage(const char* text);
