/*
 * Compresses the picture a JpegFixture describes into a JPEG file held in memory. CompressJpeg
 * takes the samples from the fixture's callback row by row and lets libjpeg write them, with a
 * scan list or an EXIF block added on request. A claimed size is patched in only after compression
 * has finished, so the scans still hold the real pixels. The order of the libjpeg calls matters,
 * since its defaults overwrite settings made earlier.
 */
#include "tests/image/jpeg_fixture.h"

#include <cstdlib>
#include <vector>

namespace {

// EXIF block with one directory entry: the orientation, a 16-bit value.
Bytes ExifBlock(int orientation, bool bigEndian) {
    auto put16 = [bigEndian](Bytes& b, unsigned v) {
        bigEndian ? b.insert(b.end(), {Bytes::value_type(v >> 8), Bytes::value_type(v & 0xFF)})
                  : b.insert(b.end(), {Bytes::value_type(v & 0xFF), Bytes::value_type(v >> 8)});
    };
    auto put32 = [&](Bytes& b, unsigned v) {
        bigEndian ? (put16(b, v >> 16), put16(b, v & 0xFFFF)) : (put16(b, v & 0xFFFF), put16(b, v >> 16));
    };
    Bytes block = {'E', 'x', 'i', 'f', 0, 0};
    const std::uint8_t order = bigEndian ? 'M' : 'I';
    block.insert(block.end(), {order, order});
    put16(block, 42);
    // Offset of the directory, counted from the byte-order mark: 2 + 2 + 4 = 8, so it follows at
    // once.
    put32(block, 8);
    put16(block, 1);
    put16(block, 0x0112);
    put16(block, 3);
    put32(block, 1);
    put16(block, static_cast<unsigned>(orientation));
    // The value field is 4 bytes wide and a 16-bit value fills its first two in either byte order,
    // so the padding comes after.
    put16(block, 0);
    put32(block, 0);
    return block;
}

// Progressive scans that send each coefficient of each component in four steps of precision.
std::vector<jpeg_scan_info> ManyScans(int components) {
    std::vector<jpeg_scan_info> scans;
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c) {
        dc.component_index[c] = c;
    }
    scans.push_back(dc);
    for (int c = 0; c < components; ++c) {
        for (int k = 1; k < 64; ++k) {
            for (int al = 3; al >= 0; --al) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = c;
                scan.Ss = scan.Se = k;
                // Ah names the precision already sent, so it repeats the Al of the scan before:
                // the Ah/Al pairs run 0/3, 3/2, 2/1, 1/0. Three components give 1 + 3 × 63 × 4 =
                // 757 scans.
                scan.Ah = al == 3 ? 0 : al + 1;
                scan.Al = al;
                scans.push_back(scan);
            }
        }
    }
    return scans;
}

// Writes another size into the frame header (baseline, extended or progressive), found by
// walking the segments that come before it.
void ClaimFrameSize(Bytes& file, int width, int height) {
    // A segment's length counts its own two bytes but not the marker, hence the extra 2: an APP0
    // of length 16 at index 2 leads to index 20. The bound keeps the accesses up to i + 8 inside
    // the file.
    for (std::size_t i = 2; i + 9 < file.size(); i += 2 + (file[i + 2] << 8 | file[i + 3])) {
        if (file[i + 1] >= 0xC0 && file[i + 1] <= 0xC2) {
            file[i + 5] = static_cast<std::uint8_t>(height >> 8);
            file[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            file[i + 7] = static_cast<std::uint8_t>(width >> 8);
            file[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            return;
        }
    }
}

}  // namespace

Bytes CompressJpeg(const JpegFixture& fixture) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    const int components = fixture.input == JCS_GRAYSCALE ? 1 : fixture.input == JCS_CMYK ? 4 : 3;
    cinfo.image_width = fixture.width;
    cinfo.image_height = fixture.height;
    cinfo.input_components = components;
    cinfo.in_color_space = fixture.input;
    jpeg_set_defaults(&cinfo);
    if (fixture.stored != JCS_UNKNOWN) {
        jpeg_set_colorspace(&cinfo, fixture.stored);
    }
    // Set after the colour space, because jpeg_set_defaults and jpeg_set_colorspace choose this
    // flag themselves.
    cinfo.write_Adobe_marker = fixture.adobeMarker && fixture.input == JCS_CMYK;
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    }
    // libjpeg keeps only a pointer to the list, so it is declared outside the if and lives until
    // compression is finished.
    const std::vector<jpeg_scan_info> scans = ManyScans(cinfo.num_components);
    if (fixture.manyScans) {
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    } else if (fixture.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    if (fixture.exifOrientation) {
        const Bytes exif = ExifBlock(fixture.exifOrientation, fixture.exifBigEndian);
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    Bytes row(static_cast<std::size_t>(fixture.width) * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < fixture.width; ++x) {
            const Bytes s = fixture.sample(x, static_cast<int>(cinfo.next_scanline));
            std::copy(s.begin(), s.begin() + components, row.begin() + x * components);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Only now are buffer and size final, as libjpeg may move to a larger block while it writes;
    // the copy has to precede the free.
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    if (fixture.claimedWidth) {
        ClaimFrameSize(file, fixture.claimedWidth, fixture.claimedHeight);
    }
    return file;
}
