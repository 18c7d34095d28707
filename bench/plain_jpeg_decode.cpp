/*
 * Decodes a JPEG file row by row into one mapped block, which the caller owns until it passes the
 * picture to the release function. The scale depends on the picture's size, so it is set after the
 * header is read and before decompression starts, which fixes the output size.
 */
#include "plain_jpeg_decode.h"

#include <cstdio>

#include <jpeglib.h>

#include "fresh_pages.h"
#include "reference_fit.h"

// The bench's own photos are well formed, so the library's default error exit is enough.
PlainPicture PlainJpegDecode(const char* path) {
    PlainPicture picture{};
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return picture;
    }
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = ReferenceJpegEighths(static_cast<int>(cinfo.image_width),
                                           static_cast<int>(cinfo.image_height));
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    picture.width = cinfo.output_width;
    picture.height = cinfo.output_height;
    picture.components = cinfo.output_components;
    const std::size_t row = std::size_t{picture.width} * picture.components;
    picture.bytes = row * picture.height;
    picture.rgb = FreshPages(picture.bytes);
    while (picture.rgb && cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {picture.rgb + cinfo.output_scanline * row};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    // libjpeg raises an error when finishing with rows still unread, so without a buffer only the
    // destroy call cleans up.
    if (picture.rgb) {
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return picture;
}

void ReleasePlainPicture(PlainPicture& picture) {
    ReleasePages(picture.rgb, picture.bytes);
    // Clearing the pointer makes a second release do nothing.
    picture = {};
}
