#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "image/decoded_image.h"
#include "image/fitted_size.h"
#include "image/jpeg_scale.h"
#include "image/load_picture.h"
#include "image/picture_limits.h"
#include "tests/image/image_test_support.h"
#include "tests/image/jpeg_fixture.h"

namespace {

// Close enough after a quality-100 round trip.
constexpr int kRoundTripTolerance = 6;

bool NearlyEqual(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= kRoundTripTolerance && std::abs(a.g - b.g) <= kRoundTripTolerance &&
           std::abs(a.b - b.b) <= kRoundTripTolerance;
}

// Through the one entry, as a show loads it; a picture that must load, with no refusal.
OwnedPicture Load(const Bytes& file, const char* name = "fixture.jpg") {
    LoadedPicture loaded = LoadPicture(WriteFixture(name, file).c_str());
    EXPECT_TRUE(loaded.refusal.empty()) << loaded.refusal.front();
    return std::move(loaded.picture);
}

// Column c of row r: red 40·c, green 100 + 50·r, blue 200.
Bytes Gradient(int x, int y) {
    return {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 + 50 * y), 200};
}

TEST(JpegLoader, RowsAreBottomUpBgrPaddedToFourBytes) {
    for (const int width : {3, 5}) {
        JpegFixture fixture;
        fixture.width = width;
        fixture.height = 2;
        fixture.sample = Gradient;
        const OwnedPicture picture = Load(CompressJpeg(fixture));
        ASSERT_TRUE(picture) << width;
        EXPECT_FALSE(picture->topDown);
        const BITMAPINFOHEADER& header = picture->header;
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, width);
        EXPECT_EQ(header.biHeight, 2);
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(header.biCompression, BI_RGB);
        const std::int64_t stride = width == 3 ? 12 : 16;
        ASSERT_EQ(RowStride(24, width), stride);
        // Byte 0 is blue of the bottom row's first pixel; the top row starts one stride later.
        for (int row = 0; row < 2; ++row) {
            const BYTE* bytes = static_cast<PictureInMemory&>(*picture).Pixels() + (1 - row) * stride;
            for (int x = 0; x < width; ++x) {
                const Bytes expected = Gradient(x, row);
                EXPECT_TRUE(NearlyEqual({bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]},
                                        {expected[0], expected[1], expected[2]}))
                    << "width " << width << " pixel " << x << " of row " << row;
            }
        }
    }
}

TEST(JpegLoader, EveryColourModelAndCodingShowsTheSamePicture) {
    struct Case {
        const char* name;
        JpegFixture fixture;
    };
    auto rgb = [](int x, int y) { return Gradient(x, y); };
    // Adobe-marked CMYK stores inverted values: 255 − ink. No black ink here.
    auto invertedCmyk = [](int x, int y) {
        Bytes s = Gradient(x, y);
        s.push_back(255);
        return s;
    };
    auto plainCmyk = [](int x, int y) {
        Bytes s = Gradient(x, y);
        return Bytes{static_cast<std::uint8_t>(255 - s[0]), static_cast<std::uint8_t>(255 - s[1]),
                     static_cast<std::uint8_t>(255 - s[2]), 0};
    };
    Case cases[] = {
        {"baseline", {}},
        {"progressive", {}},
        {"cmykAdobe", {}},
        {"ycckAdobe", {}},
        {"cmykUnmarked", {}},
    };
    for (Case& c : cases) {
        c.fixture.width = 6;
        c.fixture.height = 3;
        c.fixture.sample = rgb;
    }
    cases[1].fixture.progressive = true;
    cases[2].fixture.input = JCS_CMYK, cases[2].fixture.sample = invertedCmyk;
    cases[3].fixture.input = JCS_CMYK, cases[3].fixture.stored = JCS_YCCK,
    cases[3].fixture.sample = invertedCmyk;
    cases[4].fixture.input = JCS_CMYK, cases[4].fixture.adobeMarker = false,
    cases[4].fixture.sample = plainCmyk;
    for (const Case& c : cases) {
        const OwnedPicture loaded = Load(CompressJpeg(c.fixture));
        ASSERT_TRUE(loaded) << c.name;
        const RgbPicture picture = ReadBackPicture(*loaded);
        ASSERT_EQ(picture.width, 6) << c.name;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x) {
                const Bytes e = Gradient(x, y);
                EXPECT_TRUE(NearlyEqual(picture.At(x, y), {e[0], e[1], e[2]}))
                    << c.name << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(JpegLoader, GrayscaleIsExpandedToGray) {
    JpegFixture fixture;
    fixture.width = 5;
    fixture.height = 1;
    fixture.input = JCS_GRAYSCALE;
    fixture.sample = [](int x, int) { return Bytes{static_cast<std::uint8_t>(50 * x)}; };
    const OwnedPicture loaded = Load(CompressJpeg(fixture));
    ASSERT_TRUE(loaded);
    const RgbPicture picture = ReadBackPicture(*loaded);
    for (int x = 0; x < 5; ++x) {
        const auto v = static_cast<std::uint8_t>(50 * x);
        EXPECT_TRUE(NearlyEqual(picture.At(x, 0), {v, v, v})) << x;
        EXPECT_EQ(picture.At(x, 0).r, picture.At(x, 0).b) << x;
    }
}

// A 24 × 16 photo, its top-left 8 × 8 block red and the rest blue, stored with each EXIF
// orientation: upright, the red block lands in the corner that the orientation names.
TEST(JpegLoader, ExifOrientationTurnsThePictureUpright) {
    struct Case {
        int orientation;
        int width, height;  // upright
        int redX, redY;     // centre of the red block, upright
    };
    const Case cases[] = {
        {1, 24, 16, 4, 4},  {2, 24, 16, 19, 4}, {3, 24, 16, 19, 11}, {4, 24, 16, 4, 11},
        {5, 16, 24, 4, 4},  {6, 16, 24, 11, 4}, {7, 16, 24, 11, 19}, {8, 16, 24, 4, 19},
    };
    constexpr Rgb kRed{255, 0, 0};
    constexpr Rgb kBlue{0, 0, 255};
    for (const Case& c : cases) {
        JpegFixture fixture;
        fixture.width = 24;
        fixture.height = 16;
        fixture.exifOrientation = c.orientation;
        fixture.exifBigEndian = c.orientation % 2 == 0;
        fixture.sample = [](int x, int y) {
            return x < 8 && y < 8 ? Bytes{255, 0, 0} : Bytes{0, 0, 255};
        };
        const OwnedPicture loaded = Load(CompressJpeg(fixture));
        ASSERT_TRUE(loaded) << c.orientation;
        const RgbPicture picture = ReadBackPicture(*loaded);
        ASSERT_EQ(picture.width, c.width) << c.orientation;
        ASSERT_EQ(picture.height, c.height) << c.orientation;
        EXPECT_TRUE(NearlyEqual(picture.At(c.redX, c.redY), kRed)) << c.orientation;
        // The point mirrored through the centre is blue in every orientation.
        EXPECT_TRUE(NearlyEqual(picture.At(c.width - 1 - c.redX, c.height - 1 - c.redY), kBlue))
            << c.orientation;
        int redPixels = 0;
        for (const Rgb& p : picture.pixels) {
            redPixels += p.r > 128;
        }
        EXPECT_EQ(redPixels, 64) << c.orientation;
    }
}

TEST(JpegLoader, DamagedDataStillLoadsWithoutAMessage) {
    JpegFixture fixture;
    fixture.width = 64;
    fixture.height = 64;
    fixture.sample = Gradient;
    const Bytes whole = CompressJpeg(fixture);
    const Bytes truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    // Stray bytes between the first two segments after the start-of-image marker.
    Bytes stray = whole;
    const std::size_t afterApp0 = 4 + (whole[4] << 8 | whole[5]);
    stray.insert(stray.begin() + static_cast<std::ptrdiff_t>(afterApp0), {0x12, 0x34, 0x56});
    for (const Bytes& file : {truncated, stray}) {
        const OwnedPicture loaded = Load(file);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->header.biWidth, 64);
    }
}

// An 8 × 8 file whose frame header claims a width × height picture.
JpegFixture Claiming(int width, int height, bool progressive = false) {
    JpegFixture fixture;
    fixture.claimedWidth = width;
    fixture.claimedHeight = height;
    fixture.progressive = progressive;
    return fixture;
}

// The pixel limit holds the picture as it is decoded, scaled down to the texture's share, not as
// it is stored; a single-scan file needs little of the decoder's memory at any stored size, and a
// progressive one of ordinary size fits in it.
TEST(JpegLoader, LargePicturesLoadScaledDownWithinThePixelAndMemoryLimits) {
    struct Case {
        const char* name;
        JpegFixture fixture;
    };
    const Case cases[] = {
        // Every coefficient kept: 35 megapixels × 6 bytes, within the decoder's memory.
        {"progressive7000x5000", Claiming(7000, 5000, true)},
        {"baseline20000x20000", Claiming(20000, 20000)},
        {"baseline65000x2300", Claiming(65000, 2300)},
        // The largest size libjpeg decodes: 4.3 gigapixels.
        {"baseline65500x65500", Claiming(65500, 65500)},
    };
    for (const Case& c : cases) {
        const OwnedPicture loaded = Load(CompressJpeg(c.fixture));
        ASSERT_TRUE(loaded) << c.name;
        const std::int64_t width = loaded->header.biWidth;
        const std::int64_t height = loaded->header.biHeight;
        EXPECT_LT(width, c.fixture.claimedWidth) << c.name;
        EXPECT_LT(height, c.fixture.claimedHeight) << c.name;
        EXPECT_GE(std::max(width, height), kLargestShownSide) << c.name;
        EXPECT_LE(width * height, kMaxPixelCount) << c.name;
    }
}

// A copy of the file's last scan put before its end marker: a single-scan file fails only
// once all its rows are decoded.
Bytes WithSecondScan(Bytes file) {
    std::size_t scan = file.size() - 2;
    while (scan > 0 && !(file[scan] == 0xFF && file[scan + 1] == 0xDA)) {
        --scan;
    }
    file.insert(file.end() - 2, file.begin() + static_cast<std::ptrdiff_t>(scan), file.end() - 2);
    return file;
}

TEST(JpegLoader, FailuresGiveTheirMessagesCloseTheFileAndKeepNoMemory) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> messages;
    };
    JpegFixture many;
    many.manyScans = true;
    // 400 × 300 pixels: a pixel block of 360000 bytes, decoded straight into place (colour) or
    // through a row buffer (gray).
    JpegFixture colour;
    colour.width = 400;
    colour.height = 300;
    JpegFixture gray = colour;
    gray.input = JCS_GRAYSCALE;
    gray.sample = [](int, int) { return Bytes{90}; };
    const Bytes bmpStart = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    const Case cases[] = {
        {"bmpNamedJpg", bmpStart, {"Jpegの変換エラーです"}},
        {"emptyFile", {}, {"Jpegの変換エラーです"}},
        {"tooManyScans", CompressJpeg(many), {"JPEG のスキャン数が多すぎます"}},
        // Its coefficients alone would take 65000 × 2300 × 6 bytes, about 900 MB: more than the
        // decoder may take, whatever memory the machine has.
        {"overDecoderMemory", CompressJpeg(Claiming(65000, 2300, true)),
         {"JPEG の画像が大きすぎて展開できません"}},
        {"overLibraryMaximumSide", CompressJpeg(Claiming(65501, 8)), {"Jpegの変換エラーです"}},
        {"colourSecondScanBeforeTheEnd", WithSecondScan(CompressJpeg(colour)), {"Jpegの変換エラーです"}},
        {"graySecondScanBeforeTheEnd", WithSecondScan(CompressJpeg(gray)), {"Jpegの変換エラーです"}},
    };
    // Far less than the pixel block of the fixtures above: what the message records take.
    constexpr std::size_t kKeptAtMost = 64 * 1024;
    for (const Case& c : cases) {
        const std::string path = WriteFixture("failing.jpg", c.file);
        const int openBefore = OpenFileCount();
        const std::size_t heapBefore = HeapBytesInUse();
        const LoadedPicture loaded = LoadPicture(path.c_str());
        EXPECT_LE(HeapBytesInUse(), heapBefore + kKeptAtMost) << c.name;
        EXPECT_FALSE(loaded.picture) << c.name;
        EXPECT_EQ(OpenFileCount(), openBefore) << c.name;
        std::vector<std::string> expected = c.messages;
        expected.push_back("JPEG ロード失敗です");
        EXPECT_EQ(Texts(loaded.refusal), expected) << c.name;
    }
}

TEST(JpegLoader, MissingFileFolderOrPipeFailsWithoutAMessageOfItsOwn) {
    const std::string pipe = testing::TempDir() + "velmora-pipe.jpg";
    std::remove(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A pipe nobody writes to would block an open or a read for ever.
    // A folder named as a picture of the format.
    const std::string folder = testing::TempDir() + "velmora-folder.jpg";
    mkdir(folder.c_str(), 0700);
    for (const std::string& path : {std::string("/nonexistent/cat.jpg"), folder, pipe}) {
        const LoadedPicture loaded = LoadPicture(path.c_str());
        EXPECT_FALSE(loaded.picture) << path;
        EXPECT_EQ(Texts(loaded.refusal), std::vector<std::string>{"JPEG ロード失敗です"}) << path;
    }
    std::remove(pipe.c_str());
    rmdir(folder.c_str());
}

// The corpus: every 8-bit file decodes close to the reference rendering; 12-bit files fail
// through the library's error path.
TEST(JpegCorpus, EightBitFilesMatchTheReferenceAndTwelveBitFilesFail) {
    ASSERT_FALSE(TestDataDir().empty()) << "no test data at " << VELMORA_TESTDATA_DIR;
    const auto corpus = TestDataDir() / "jpeg";
    const RgbPicture reference = ReadPpm(corpus / "testorig.ppm");
    // The grayscale file against the reference's luminance.
    RgbPicture grayReference = reference;
    for (Rgb& p : grayReference.pixels) {
        const auto y = static_cast<std::uint8_t>(0.299 * p.r + 0.587 * p.g + 0.114 * p.b + 0.5);
        p = {y, y, y};
    }
    struct Entry {
        const char* file;
        bool loads;
        const RgbPicture* expected;  // null: another picture, or none
        int tolerance;               // largest channel difference allowed
    };
    const Entry entries[] = {
        {"testorig.jpg", true, &reference, 4},      {"testimgint.jpg", true, &reference, 20},
        {"testimgfst100.jpg", true, &reference, 16}, {"testimgp.jpg", true, &reference, 20},
        {"testprog.jpg", true, &reference, 4},      {"testimgari.jpg", true, &reference, 20},
        {"testimgpa.jpg", true, &reference, 28},    {"testimggray.jpg", true, &grayReference, 20},
        {"testimgcrop.jpg", true, nullptr, 0},      {"testorig12.jpg", false, nullptr, 0},
        {"monkey12.jpg", false, nullptr, 0},
    };
    for (const Entry& e : entries) {
        const LoadedPicture loaded = LoadPicture((corpus / e.file).c_str());
        EXPECT_EQ(loaded.picture != nullptr, e.loads) << e.file;
        if (!loaded.picture) {
            EXPECT_EQ(Texts(loaded.refusal),
                      (std::vector<std::string>{"Jpegの変換エラーです", "JPEG ロード失敗です"}))
                << e.file;
            continue;
        }
        EXPECT_TRUE(loaded.refusal.empty()) << e.file;
        const RgbPicture picture = ReadBackPicture(*loaded.picture);
        if (e.expected) {
            const int difference = LargestDifference(picture, *e.expected);
            EXPECT_GE(difference, 0) << e.file << ": size differs from testorig.ppm";
            EXPECT_LE(difference, e.tolerance) << e.file << " differs from testorig.ppm by " << difference;
        }
    }
}

}  // namespace
