/*
 * Looks up a path's format in a constant table whose rows last the whole run, so pictures can keep
 * pointers to them.
 */
#include "image/picture_formats.h"

#include <cctype>
#include <cstring>

#include "image/bmp_loader.h"
#include "image/jpeg_frame_kind.h"
#include "image/jpeg_loader.h"
#include "platform/posix/translation.h"

namespace {

constexpr PictureFormat kPictureFormats[] = {
    {'B', LoadBmpFile, FreeBmpPicture, N_("BITMAP ロード失敗です"), nullptr},
    {'J', LoadJpegFile, FreeJpegPicture, N_("JPEG ロード失敗です"), ProgressiveCoefficientBytes},
};

}  // namespace

const char* const kUnknownPictureTypeMessage = N_("JPEG,BMP以外は表示できません");

const PictureFormat* PictureFormatOf(const char* path) {
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr) {
        return nullptr;
    }
    // "a.jpeg" and "a.JPG" both give 'J'; a path that ends in its dot gives the terminating zero,
    // which matches no row.
    const int letter = std::toupper(static_cast<unsigned char>(dot[1]));
    for (const PictureFormat& format : kPictureFormats) {
        if (letter == format.extension) {
            return &format;
        }
    }
    return nullptr;
}
