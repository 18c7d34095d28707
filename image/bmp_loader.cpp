/*
 * Opens the file and hands its handle to a BmpPicture, whose Open then judges the contents; the
 * caller gets either the picture or a message.
 */
#include "image/bmp_loader.h"

#include <memory>
#include <new>

#include "image/bmp_picture.h"
#include "image/picture_limits.h"
#include "platform/file_handles.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kNoFileMessage = N_("There is not a file");
}

LoaderOutcome LoadBmpFile(const char* path) {
    const HANDLE file =
        CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {nullptr, kNoFileMessage};
    }
    std::unique_ptr<BmpPicture> picture(new (std::nothrow) BmpPicture(file));
    // Without a picture nothing owns the handle yet; from here on the picture's destructor closes
    // it, on a refusal too.
    if (!picture) {
        CloseHandle(file);
        return {nullptr, kOutOfMemoryMessage};
    }
    if (const char* refusal = picture->Open()) {
        return {nullptr, refusal};
    }
    return {picture.release(), nullptr};
}

void FreeBmpPicture(DecodedImage* picture) {
    delete static_cast<BmpPicture*>(picture);
}
