#include "display/show_picture.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "display/texture_builder.h"
#include "image/bmp_loader.h"
#include "image/decoded_image.h"
#include "image/jpeg_frame_kind.h"
#include "image/jpeg_loader.h"
#include "image/picture_limits.h"
#include "platform/dib_section.h"
#include "platform/message_box.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kUnknownPictureType = N_("JPEG,BMP以外は表示できません");
constexpr const char* kBmpLoadFailed = N_("BITMAP ロード失敗です");
constexpr const char* kJpegLoadFailed = N_("JPEG ロード失敗です");

// Loads the picture into DecodedImage, or shows why not.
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

// The picture's storage given back the way its loader got it: the BMP loader's heap block, the
// JPEG loader's bitmap section. This is their one owner once the load has succeeded.
void ReleasePicture(PictureLoader loader) {
    if (loader == PictureLoader::Bmp) {
        std::free(DecodedImage.pixels);
    } else {
        FreeDIBSectionBits(DecodedImage.pixels);
    }
    DecodedImage = {};
}

// The most a decoder may hold beyond the picture while the GL driver loads beside it: the
// 12 MB of coefficients of a 1920 × 1080 photo with full-resolution colour raise the show's peak
// by about 3 MiB, since the driver takes most of its memory after the join, but the 72 MB of a
// 4000 × 3000 one by 34 MiB.
constexpr std::int64_t kDecoderBytesBesideDriver = std::int64_t{16} << 20;

// True for a path no loader takes, and for a picture loaded best before the GL start-up rather
// than beside it: a large progressive JPEG, whose decoder holds all the photo's coefficients
// until its last scan, far more than the picture it makes.
bool LoadsAtOnce(PictureLoader loader, const char* path) {
    return loader == PictureLoader::None ||
           (loader == PictureLoader::Jpeg &&
            ProgressiveCoefficientBytes(path) > kDecoderBytesBesideDriver);
}

// The load itself, on whichever thread runs it.
bool LoadPictureTexture(PictureLoader loader, const char* path) {
    if (!LoadPicture(loader, path)) {
        return false;
    }
    const bool built = BuildTexture();
    ReleasePicture(loader);
    if (!built) {
        ShowMessage(kOutOfMemoryMessage);
    }
    return built;
}

}  // namespace

void ShowMessage(const char* text) {
    MessageBoxA(nullptr, text, nullptr, MB_OK);
}

PictureLoad::PictureLoad(PictureLoader loader, const char* path) {
    if (LoadsAtOnce(loader, path)) {
        Load(loader, path);
        return;
    }
    try {
        m_thread = std::thread(&PictureLoad::Load, this, loader, path);
    } catch (const std::system_error&) {
        // No thread to be had: the load runs here, only later.
        Load(loader, path);
    }
}

PictureLoad::~PictureLoad() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void PictureLoad::Load(PictureLoader loader, const char* path) {
    const MessageBoxKeeping keeping(m_boxes);
    m_loaded = LoadPictureTexture(loader, path);
    m_done.store(true, std::memory_order_release);
}

bool PictureLoad::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    ShowKeptMessageBoxes(m_boxes);
    m_boxes.clear();
    return m_loaded;
}
