#include "display/show_picture.h"

#include <cstdlib>

#include "image/bmp_loader.h"
#include "image/decoded_image.h"
#include "image/jpeg_loader.h"
#include "platform/message_box.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kUnknownPictureType = N_("JPEG,BMP以外は表示できません");
constexpr const char* kBmpLoadFailed = N_("BITMAP ロード失敗です");
constexpr const char* kJpegLoadFailed = N_("JPEG ロード失敗です");
}  // namespace

void ShowMessage(const char* text) {
    MessageBoxA(nullptr, text, nullptr, MB_OK);
}

bool LoadPicture(PictureLoader loader, const char* path) {
    switch (loader) {
    case PictureLoader::Bmp:
        if (!LoadBmpFile(path)) {
            ShowMessage(kBmpLoadFailed);
            return false;
        }
        return true;
    case PictureLoader::Jpeg:
        if (!LoadJpegFile(path)) {
            ShowMessage(kJpegLoadFailed);
            return false;
        }
        return true;
    case PictureLoader::None:
        break;
    }
    ShowMessage(kUnknownPictureType);
    return false;
}

void ReleasePicture(PictureLoader loader) {
    // A JPEG picture's bitmap section lives until the process ends.
    if (loader == PictureLoader::Bmp) {
        std::free(DecodedImage.pixels);
        DecodedImage.pixels = nullptr;
    }
}
