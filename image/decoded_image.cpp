#include "image/decoded_image.h"

DecodedPicture DecodedImage{};
