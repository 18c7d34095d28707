#include "display/picture_load.h"

#include <cstdint>
#include <system_error>
#include <utility>

#include <malloc.h>

#include "image/load_picture.h"
#include "image/picture_formats.h"
#include "image/picture_limits.h"
#include "platform/dib_section.h"
#include "platform/message_box.h"
#include "platform/posix/translation.h"

namespace {

// The most a decoder may hold beyond the picture while the GL driver loads beside it: the
// 12 MB of coefficients of a 1920 × 1080 photo with full-resolution colour raise the show's peak
// by about 3 MiB, since the driver takes most of its memory after the join, but the 72 MB of a
// 4000 × 3000 one by 34 MiB.
constexpr std::int64_t kDecoderBytesBesideDriver = std::int64_t{16} << 20;

// The heap's own default. Set once, it stays: left to itself, the heap raises it to the largest
// block freed, so that after the decoder has freed its buffers (a progressive JPEG's coefficients)
// the blocks that follow, the texture among them, come from the heap and stay resident beside the
// driver's memory after they are freed (1.9 MiB on the peak of a 1920 × 1080 progressive photo).
// Below it, every block of a picture's size is a mapping of its own, given back whole.
constexpr int kLargeBlockBytes = 128 * 1024;

// True for a path no format takes, and for a picture loaded best before the GL start-up rather
// than beside it: one whose decoder holds far more than the picture it makes, such as a large
// progressive JPEG, whose decoder holds all the photo's coefficients until its last scan.
bool LoadsAtOnce(const char* path) {
    const PictureFormat* format = PictureFormatOf(path);
    return !format ||
           (format->decoderBytes && format->decoderBytes(path) > kDecoderBytesBesideDriver);
}

}  // namespace

void ShowMessage(const char* text) {
    MessageBoxA(nullptr, text, nullptr, MB_OK);
}

PictureLoad::PictureLoad(const char* path) {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    if (LoadsAtOnce(path)) {
        Load(path);
        return;
    }
    try {
        m_thread = std::thread(&PictureLoad::Load, this, path);
    } catch (const std::system_error&) {
        // No thread to be had: the load runs here, only later.
        Load(path);
    }
}

PictureLoad::~PictureLoad() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void PictureLoad::Load(const char* path) {
    LoadedPicture loaded = LoadPicture(path);
    if (loaded.picture) {
        m_texture = BuildTexture(*loaded.picture);
        loaded.picture.reset();
        m_loaded = m_texture.texels != nullptr;
        if (!m_loaded) {
            loaded.refusal.push_back(kOutOfMemoryMessage);
        }
    }
    m_refusal = std::move(loaded.refusal);
    m_done.store(true, std::memory_order_release);
}

bool PictureLoad::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (const char* text : std::exchange(m_refusal, {})) {
        ShowMessage(text);
    }
    return m_loaded;
}

TextureImage PictureLoad::TakeTexture() {
    return std::move(m_texture);
}

void PictureLoad::ReleaseTexture() {
    m_texture = {};
}
