// A JPEG file is decoded one row at a time by libjpeg, each row converted to BGR and written
// straight into its place in a bottom-up pixel block, turned upright as the photo's EXIF data
// asks. Grayscale rows are expanded, CMYK rows converted. A photo larger than the largest
// texture is decoded at the fewest eighths of its size that still cover the texture's share, so
// the whole block is a few megabytes at most, and the picture's rows lie in it.
#include "image/jpeg_loader.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "image/decoded_image.h"
#include "image/exif_orientation.h"
#include "image/jpeg_scale.h"
#include "image/picture_limits.h"
#include "platform/dib_section.h"
#include "platform/posix/file_io.h"
#include "platform/posix/translation.h"

namespace {

constexpr const char* kConversionErrorMessage = N_("Jpegの変換エラーです");
constexpr const char* kUnsupportedColourMessage = N_("対応していない色の JPEG です");
constexpr const char* kTooManyScansMessage = N_("JPEG のスキャン数が多すぎます");
// A photo whose decode needs more than the decoder may take (kMaxJpegDecoderMemory), whatever
// memory the machine has.
constexpr const char* kTooLargeToDecodeMessage = N_("JPEG の画像が大きすぎて展開できません");

// The standard error manager with the way back to the failure path.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf setjmpBuffer;
    const char* failure;  // what the user is told once the library has been left
};

// Everything one decode holds. A longjmp crosses no destructor, so none may exist here.
struct JpegDecode {
    jpeg_decompress_struct cinfo;
    JpegErrorManager error;
    jpeg_progress_mgr progress;
    JSAMPLE* rowBuffer;
    BYTE* block;  // the picture's pixel block, given back unless the decode succeeds
    BITMAPINFOHEADER header;
};
static_assert(std::is_trivially_destructible_v<JpegDecode>);

struct JpegOutcome {
    BYTE* pixels;  // the picture's pixel block; null when it is refused
    BITMAPINFOHEADER header;
    const char* message;  // the refusal's; null for none
};

[[noreturn]] void LeaveLibrary(j_common_ptr info, const char* message) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    manager->failure = message;
    std::longjmp(manager->setjmpBuffer, 1);
}

// Called as the library works; a progressive file may not make it read scan after scan.
void LimitScans(j_common_ptr info) {
    const auto* cinfo = reinterpret_cast<j_decompress_ptr>(info);
    if (cinfo->input_scan_number > kMaxJpegScans) {
        LeaveLibrary(info, kTooManyScansMessage);
    }
}

// The orientation that the photo's first EXIF block names; 1 without one.
int PhotoOrientation(const jpeg_decompress_struct& cinfo) {
    constexpr JOCTET kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= sizeof kExifSignature &&
            std::memcmp(marker->data, kExifSignature, sizeof kExifSignature) == 0) {
            return ExifOrientation(marker->data + sizeof kExifSignature,
                                   marker->data_length - sizeof kExifSignature);
        }
    }
    return 1;
}

// The refusal of a picture that cannot be shown, judged from its header and the size it is to be
// decoded at; else null. The stored size needs no limit of its own: JPEG's frame header holds at
// most 65535 a side, libjpeg refuses more than 65500, and the decoder's memory is bounded.
const char* JudgeJpegHeader(const jpeg_decompress_struct& cinfo) {
    if (cinfo.out_color_space != JCS_RGB && cinfo.out_color_space != JCS_GRAYSCALE &&
        cinfo.out_color_space != JCS_CMYK) {
        return kUnsupportedColourMessage;
    }
    if (!IsWithinPictureLimits(cinfo.output_width, cinfo.output_height)) {
        return kPictureTooLargeMessage;
    }
    return nullptr;
}

// Colour pictures come out of the library as blue, green, red: the rows are then in their
// final form and need no second pass.
void AskForBgrRows(jpeg_decompress_struct& cinfo) {
    if (cinfo.out_color_space == JCS_RGB) {
        cinfo.out_color_space = JCS_EXT_BGR;
    }
}

// One decoded row of 1, 3 (BGR) or 4 components to BGR pixels wherever placement puts them.
// Adobe-marked CMYK files store their values inverted.
void PlaceRow(const JSAMPLE* row, JDIMENSION width, int components, bool invertedCmyk,
              BYTE* rowStart, std::ptrdiff_t pixelStep) {
    for (JDIMENSION x = 0; x < width; ++x, row += components, rowStart += pixelStep) {
        if (components == 1) {
            rowStart[0] = rowStart[1] = rowStart[2] = row[0];
            continue;
        }
        if (components == 3) {
            std::memcpy(rowStart, row, 3);
            continue;
        }
        const unsigned k = invertedCmyk ? row[3] : 255u - row[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = invertedCmyk ? row[c] : 255u - row[c];
            rowStart[2 - c] = static_cast<BYTE>((ink * k + 127) / 255);
        }
    }
}

// The picture's header: the upright size, 24-bit, uncompressed, bottom-up.
BITMAPINFOHEADER UprightHeader(JDIMENSION width, JDIMENSION height, int orientation) {
    return BottomUpBgrHeader(static_cast<LONG>(SwapsSides(orientation) ? height : width),
                             static_cast<LONG>(SwapsSides(orientation) ? width : height));
}

// Every libjpeg call lives here. A fatal library error comes back through setjmp.
JpegOutcome DecodeJpeg(std::FILE* file, JpegDecode& d) {
    d.cinfo.err = jpeg_std_error(&d.error.pub);
    d.error.pub.error_exit = JpegErrorExit;
    if (setjmp(d.error.setjmpBuffer)) {
        std::free(d.rowBuffer);
        FreeDIBSectionBits(d.block);
        jpeg_destroy_decompress(&d.cinfo);
        return {nullptr, {}, d.error.failure};
    }
    jpeg_create_decompress(&d.cinfo);
    // Without a backing store, a decode that needs more ends in the library's error exit.
    d.cinfo.mem->max_memory_to_use = kMaxJpegDecoderMemory;
    d.progress.progress_monitor = LimitScans;
    d.cinfo.progress = &d.progress;
    jpeg_stdio_src(&d.cinfo, file);
    jpeg_save_markers(&d.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.cinfo, TRUE);
    d.cinfo.scale_num = JpegScaleEighths(d.cinfo.image_width, d.cinfo.image_height);
    d.cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&d.cinfo);
    if (const char* refusal = JudgeJpegHeader(d.cinfo)) {
        jpeg_destroy_decompress(&d.cinfo);
        return {nullptr, {}, refusal};
    }
    const int orientation = PhotoOrientation(d.cinfo);
    AskForBgrRows(d.cinfo);
    jpeg_start_decompress(&d.cinfo);

    const JDIMENSION width = d.cinfo.output_width;
    const JDIMENSION height = d.cinfo.output_height;
    const int components = d.cinfo.output_components;
    d.header = UprightHeader(width, height, orientation);
    BITMAPINFO info{};
    info.bmiHeader = d.header;
    void* bits = nullptr;
    const std::size_t rowSize = std::size_t{width} * components;
    // Upright colour rows need no row buffer: they are decoded straight into place.
    const bool straightIntoPlace = orientation == 1 && components == 3;
    CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    d.block = static_cast<BYTE*>(bits);
    if (!d.block ||
        (!straightIntoPlace && !(d.rowBuffer = static_cast<JSAMPLE*>(std::malloc(rowSize + 10))))) {
        FreeDIBSectionBits(d.block);
        jpeg_destroy_decompress(&d.cinfo);
        return {nullptr, {}, kOutOfMemoryMessage};
    }
    BYTE* const block = d.block;
    const std::size_t stride = (std::size_t{width} * 3 + 3) & ~std::size_t{3};
    if (straightIntoPlace) {
        // Rows come top first, each one stride nearer the start of the block. The padding
        // bytes are left as they are.
        BYTE* destination = block + stride * height;
        while (d.cinfo.output_scanline < height) {
            destination -= stride;
            JSAMPROW place[1] = {destination};
            jpeg_read_scanlines(&d.cinfo, place, 1);
        }
    } else {
        const OrientedPlacement placement =
            PlacementFor(orientation, width, height, RowStride(24, d.header.biWidth));
        const bool invertedCmyk = d.cinfo.saw_Adobe_marker;
        JSAMPROW rows[1] = {d.rowBuffer};
        while (d.cinfo.output_scanline < height) {
            const JDIMENSION y = d.cinfo.output_scanline;
            jpeg_read_scanlines(&d.cinfo, rows, 1);
            PlaceRow(d.rowBuffer, width, components, invertedCmyk,
                     block + placement.origin + std::ptrdiff_t{y} * placement.rowStep,
                     placement.pixelStep);
        }
    }
    std::free(std::exchange(d.rowBuffer, nullptr));
    // The file may still fail after the last row: a scan where its end should be.
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return {std::exchange(d.block, nullptr), d.header, nullptr};
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void JpegErrorExit(jpeg_common_struct* info) {
    // The decoder's own limit is not the machine's memory, and not a damaged file: the limit
    // makes the decoder ask for a backing store, which it has none of.
    const int code = info->err->msg_code;
    LeaveLibrary(info, code == JERR_NO_BACKING_STORE ? kTooLargeToDecodeMessage
                       : code == JERR_OUT_OF_MEMORY  ? kOutOfMemoryMessage
                                                     : kConversionErrorMessage);
}

LoaderOutcome LoadJpegFile(const char* path) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFileStream(path));
    if (!file) {
        return {nullptr, nullptr};
    }
    JpegDecode decode{};
    const JpegOutcome outcome = DecodeJpeg(file.get(), decode);
    if (!outcome.pixels) {
        return {nullptr, outcome.message};
    }
    auto* picture = new (std::nothrow) PictureInMemory(outcome.header, outcome.pixels);
    if (!picture) {
        FreeDIBSectionBits(outcome.pixels);
        return {nullptr, kOutOfMemoryMessage};
    }
    return {picture, nullptr};
}

void FreeJpegPicture(DecodedImage* picture) {
    auto* jpeg = static_cast<PictureInMemory*>(picture);
    FreeDIBSectionBits(jpeg->Pixels());
    delete jpeg;
}
