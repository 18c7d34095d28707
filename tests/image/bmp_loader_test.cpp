/*
 * Assembles small bitmap files byte by byte, writes them out and loads them through LoadPicture,
 * checking either the pixels that come back or the texts of the refusal. A BmpFixture describes
 * one file and Build lays it out, so a test changes only the fields it is about. Load writes and
 * loads such a fixture, and Loaded turns the result into an RgbPicture whose rows run from the
 * top, whereas the fixtures' pixel bytes start with the bottom row unless the height is negative.
 * The refusal tests also look at the count of open files.
 */
#include <cstdio>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "image/bmp_picture.h"
#include "image/decoded_image.h"
#include "image/load_picture.h"
#include "tests/image/image_test_support.h"

namespace {

// Low byte first, as BMP stores its numbers: 0x1234 becomes 0x34, 0x12. The shift binds tighter
// than the mask, so the second line masks the shifted value.
void Put16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(value & 0xFF);
    bytes.push_back(value >> 8 & 0xFF);
}

// The low half goes first, so 0x12345678 becomes 0x78, 0x56, 0x34, 0x12.
void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// A bitmap file: file header, info header of infoSize bytes (zero past the first 40), then
// extra (masks, palette) and the pixel data.
struct BmpFixture {
    // The defaults describe an uncompressed 2 × 2 picture of 24 bits a pixel with a 40-byte info
    // header; only the pixels must be added to make it loadable.
    std::uint32_t infoSize = 40;
    std::int32_t width = 2;
    // A negative height means that the rows are stored from the top down.
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    Bytes extra;
    Bytes pixels;
    // Left unset, Build points right behind extra; a test sets it to state another place for the
    // pixel data.
    std::optional<std::uint32_t> offBits;
    // Changes only what the header claims, not how many bytes Build returns.
    std::optional<std::uint32_t> fileSize;

    Bytes Build() const {
        // With the defaults this is 14 + 40 + 0 = 54, the 14 being the file header.
        const std::uint32_t dataOffset = offBits.value_or(14 + infoSize + extra.size());
        Bytes bytes{'B', 'M'};
        Put32(bytes, fileSize.value_or(14 + infoSize + extra.size() + pixels.size()));
        Put32(bytes, 0);
        Put32(bytes, dataOffset);
        Put32(bytes, infoSize);
        // A negative size keeps its two's complement bits in the conversion to unsigned: -2 is
        // written as 0xFFFFFFFE.
        Put32(bytes, width);
        Put32(bytes, height);
        // The count of planes, which is 1 in a BMP.
        Put16(bytes, 1);
        Put16(bytes, bitCount);
        Put32(bytes, compression);
        Put32(bytes, pixels.size());
        Put32(bytes, 2835);
        Put32(bytes, 2835);
        Put32(bytes, colorsUsed);
        Put32(bytes, 0);
        // The 54 bytes written so far cover a 40-byte info header; a larger one is filled up with
        // zeros, so infoSize 108 gives 122 bytes before extra.
        bytes.resize(14 + infoSize);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        // A stated offset beyond the headers gets a gap of zeros up to it. One inside them moves
        // nothing, and a huge one such as 0x80000000 stays a mere claim instead of making the
        // fixture 2 GiB large.
        if (dataOffset > bytes.size() && dataOffset < 0x10000) {
            bytes.resize(dataOffset);
        }
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        return bytes;
    }
};

// 2 × 2, stride 8: bottom row blue, green; top row red, white; padding bytes 0xEE.
const Bytes kTwoByTwoPixels = {
    0xFF, 0, 0, 0, 0xFF, 0, 0xEE, 0xEE,
    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE,
};
// Listed from the top row, so in the opposite row order to the bytes above: their second row, red
// and white, comes first here.
const RgbPicture kTwoByTwo = {2, 2, {{255, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}}};

// Palette entries blue, green, red, reserved.
Bytes Palette(std::initializer_list<Rgb> colours) {
    Bytes bytes;
    for (const Rgb& c : colours) {
        bytes.insert(bytes.end(), {c.b, c.g, c.r, 0});
    }
    return bytes;
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// Through the one entry, as a show loads it.
LoadedPicture Load(const BmpFixture& fixture, const char* name = "fixture.bmp") {
    return LoadPicture(WriteFixture(name, fixture.Build()).c_str());
}

// The picture of a load that must succeed, its refusal checked empty.
RgbPicture Loaded(LoadedPicture loaded) {
    // gtest evaluates the streamed text only when the check fails, so front() is not called on an
    // empty refusal.
    EXPECT_TRUE(loaded.refusal.empty()) << loaded.refusal.front();
    // A failed load gives an empty picture, so the caller's comparison fails instead of a null
    // pointer being followed.
    return loaded.picture ? ReadBackPicture(*loaded.picture) : RgbPicture{};
}

TEST(BmpLoader, TwoByTwoKeepsHeadersAndRowsAsStored) {
    BmpFixture fixture;
    fixture.pixels = kTwoByTwoPixels;
    const Bytes file = fixture.Build();
    // 14 + 40 bytes of headers and two rows of 8 bytes.
    ASSERT_EQ(file.size(), 70u);
    const LoadedPicture loaded = LoadPicture(WriteFixture("two.bmp", file).c_str());
    ASSERT_TRUE(loaded.picture);
    EXPECT_TRUE(loaded.refusal.empty());
    // The cast is unchecked: it relies on LoadPicture making a BmpPicture for a file of this
    // format.
    const auto& bmp = static_cast<const BmpPicture&>(*loaded.picture);
    // The plus makes a plain value of the field, since gtest takes its arguments by reference and
    // would otherwise bind to the header member itself.
    EXPECT_EQ(+bmp.BmpFileHeader().bfSize, 70u);
    EXPECT_EQ(+bmp.BmpFileHeader().bfOffBits, 54u);
    EXPECT_EQ(std::memcmp(&loaded.picture->header, file.data() + 14, 40), 0);
    EXPECT_FALSE(loaded.picture->topDown);
    // Each row whole as the file stores it, its padding too, bottom row first.
    for (int row = 0; row < 2; ++row) {
        BYTE buffer[8] = {};
        // The comparison goes through the returned pointer, not the buffer, so the row need not
        // have been copied there.
        const BYTE* stored = loaded.picture->Row(row, buffer);
        ASSERT_NE(stored, nullptr) << row;
        EXPECT_EQ(std::memcmp(stored, kTwoByTwoPixels.data() + 8 * row, 8), 0) << row;
    }
}

TEST(BmpLoader, LargerInfoHeadersLoadLikeTheBasicOne) {
    for (const std::uint32_t infoSize : {52u, 56u, 108u, 124u}) {
        BmpFixture fixture;
        fixture.infoSize = infoSize;
        fixture.pixels = kTwoByTwoPixels;
        LoadedPicture loaded = Load(fixture);
        ASSERT_TRUE(loaded.picture) << infoSize;
        // Checked before the next line, which moves the picture away.
        EXPECT_EQ(loaded.picture->header.biSize, infoSize);
        EXPECT_EQ(Loaded(std::move(loaded)).pixels, kTwoByTwo.pixels) << infoSize;
    }
}

// bfSize states what the file holds only by the file's own word: the pixel data is read from
// bfOffBits for as many bytes as the picture needs.
TEST(BmpLoader, FileSizeFieldDoesNotDecideWhatIsRead) {
    // In turn: 100 bytes more than the file has, an end inside the headers, zero, and the largest
    // value. The file itself stays 70 bytes long.
    for (const std::uint32_t fileSize : {70u + 100u, 26u, 0u, 0xFFFFFFFFu}) {
        BmpFixture fixture;
        fixture.pixels = kTwoByTwoPixels;
        fixture.fileSize = fileSize;
        EXPECT_EQ(Loaded(Load(fixture)).pixels, kTwoByTwo.pixels) << fileSize;
    }
}

// Only the padding of the last row in the file is missing: bytes that nothing reads.
TEST(BmpLoader, AFileMayEndWhereItsLastRowsPixelsEnd) {
    BmpFixture bottomUp;
    bottomUp.pixels = kTwoByTwoPixels;
    // 16 bytes less the last row's 2 of padding: one full row of 8 and the 6 bytes of two pixels.
    bottomUp.pixels.resize(14);
    BmpFixture topDown = bottomUp;
    // The bytes stay the same, but the row stored first is now the top one, so the expected rows
    // trade places.
    topDown.height = -2;
    // Top-down, the last row in the file is the picture's bottom row.
    const RgbPicture topDownPicture = {2, 2, {kTwoByTwo.pixels[2], kTwoByTwo.pixels[3],
                                              kTwoByTwo.pixels[0], kTwoByTwo.pixels[1]}};
    // 5 indices a row, stride 8: the last row ends after its fifth index.
    BmpFixture indexed;
    indexed.width = 5;
    indexed.bitCount = 8;
    indexed.colorsUsed = 2;
    indexed.extra = Palette({kRed, kGreen});
    // 8 + 5 = 13 bytes. The second stored row, all index 1, is the green top row of the expected
    // picture.
    indexed.pixels = {0, 1, 0, 1, 0, 0xEE, 0xEE, 0xEE, 1, 1, 1, 1, 1};
    const RgbPicture indexedPicture = {
        5, 2, {kGreen, kGreen, kGreen, kGreen, kGreen, kRed, kGreen, kRed, kGreen, kRed}};
    const struct {
        const char* name;
        BmpFixture fixture;
        RgbPicture expected;
    } cases[] = {
        {"bottomUp24", bottomUp, kTwoByTwo},
        {"topDown24", topDown, topDownPicture},
        {"indexed8", indexed, indexedPicture},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Loaded(Load(c.fixture)).pixels, c.expected.pixels) << c.name;
    }
}

TEST(BmpLoader, StoredFormsGiveTheirPixels) {
    struct Case {
        const char* name;
        BmpFixture fixture;
        RgbPicture expected;
    };
    BmpFixture topDown;
    // The same bytes as the bottom-up picture, so blue and green now come out on top.
    topDown.height = -2;
    topDown.pixels = kTwoByTwoPixels;

    // Indices 0..2 of a 2-entry palette: index 2 lies past it and shows black.
    BmpFixture paletteIndexPastPalette;
    paletteIndexPastPalette.width = 3;
    paletteIndexPastPalette.height = 1;
    paletteIndexPastPalette.bitCount = 8;
    paletteIndexPastPalette.colorsUsed = 2;
    paletteIndexPastPalette.extra = Palette({kRed, kGreen});
    // Three indices and one padding byte, as a row's length is a multiple of 4: green, the missing
    // colour, red.
    paletteIndexPastPalette.pixels = {1, 2, 0, 0};

    // Width 3: a run of 5 red pixels, then the next row's literal green, blue, red.
    BmpFixture rle8RunPastRowEnd;
    rle8RunPastRowEnd.width = 3;
    rle8RunPastRowEnd.bitCount = 8;
    rle8RunPastRowEnd.compression = 1;
    rle8RunPastRowEnd.colorsUsed = 3;
    rle8RunPastRowEnd.extra = Palette({kRed, kGreen, kBlue});
    // 5, 0 is the run, of which the row takes 3 and the other 2 are dropped. 0, 0 ends the row. 0,
    // 3 announces three literal indices 1, 2, 0, followed by a filler byte that keeps the length
    // even. 0, 0 ends that row and 0, 1 the bitmap.
    rle8RunPastRowEnd.pixels = {5, 0, 0, 0, 0, 3, 1, 2, 0, 0, 0, 0, 0, 1};

    // A literal of 6 pixels in a row of 4, a jump up past the top, then nothing more is drawn.
    BmpFixture rle4LiteralPastRowEnd;
    rle4LiteralPastRowEnd.width = 4;
    rle4LiteralPastRowEnd.bitCount = 4;
    rle4LiteralPastRowEnd.compression = 2;
    rle4LiteralPastRowEnd.colorsUsed = 3;
    rle4LiteralPastRowEnd.extra = Palette({kRed, kGreen, kBlue});
    // 0, 6 announces the half-byte indices 1, 2, 1, 0, 2, 2 and a filler byte; the row keeps
    // green, blue, green, red. 0, 2, 0, 9 moves 0 right and 9 up, so the run 4, 0x11 falls outside
    // the picture. The top row is never drawn and is expected black.
    rle4LiteralPastRowEnd.pixels = {0, 6, 0x12, 0x10, 0x22, 0, 0, 2, 0, 9, 4, 0x11, 0, 1};

    // 5-6-5 masks: full red, full green, full blue.
    BmpFixture rgb565;
    rgb565.width = 3;
    rgb565.height = 1;
    rgb565.bitCount = 16;
    rgb565.compression = 3;
    // The masks, low byte first, are 0xF800 for red, 0x07E0 for green and 0x001F for blue; each
    // pixel below equals one of them.
    rgb565.extra = {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    rgb565.pixels = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0};

    // Spare byte set: alpha is not shown.
    BmpFixture rgb32SpareByte;
    rgb32SpareByte.width = 1;
    rgb32SpareByte.height = 1;
    rgb32SpareByte.bitCount = 32;
    // Stored as blue, green, red, spare, so the expected red is 0x30 and blue 0x10.
    rgb32SpareByte.pixels = {0x10, 0x20, 0x30, 0x80};

    const Case cases[] = {
        {"topDown24", topDown, {2, 2, {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}}}},
        {"paletteIndexPastPalette", paletteIndexPastPalette, {3, 1, {kGreen, kBlack, kRed}}},
        {"rle8RunPastRowEnd", rle8RunPastRowEnd, {3, 2, {kGreen, kBlue, kRed, kRed, kRed, kRed}}},
        {"rle4LiteralPastRowEnd", rle4LiteralPastRowEnd,
         {4, 2, {kBlack, kBlack, kBlack, kBlack, kGreen, kBlue, kGreen, kRed}}},
        {"rgb565", rgb565, {3, 1, {kRed, kGreen, kBlue}}},
        {"rgb32SpareByte", rgb32SpareByte, {1, 1, {{0x30, 0x20, 0x10}}}},
    };
    for (const Case& c : cases) {
        // A picture is required before the header is read, and the header is read before Loaded
        // takes the picture over.
        LoadedPicture loaded = Load(c.fixture);
        ASSERT_TRUE(loaded.picture) << c.name;
        EXPECT_EQ(loaded.picture->header.biSize, 40u) << c.name;
        const RgbPicture picture = Loaded(std::move(loaded));
        EXPECT_EQ(picture.width, c.expected.width) << c.name;
        EXPECT_EQ(picture.pixels, c.expected.pixels) << c.name;
    }
}

// 8-bit rows are expanded many pixels at a time: every width around that step, top-down so
// that a row written past its end would spoil the row after it, which is written first.
TEST(BmpLoader, EightBitRowsOfEveryWidthTakeTheirPaletteColours) {
    Bytes palette;
    std::vector<Rgb> colours;
    for (int i = 0; i < 256; ++i) {
        // Each channel wraps at 256: entry 10 is {125, 245, 245}. Blue differs for every index, so
        // a wrong index always shows as a wrong colour.
        colours.push_back({static_cast<std::uint8_t>(i * 37 + 11), static_cast<std::uint8_t>(i * 101 + 3),
                           static_cast<std::uint8_t>(255 - i)});
    }
    for (const Rgb& c : colours) {
        palette.insert(palette.end(), {c.b, c.g, c.r, 0});
    }
    // Widths just below, at and above 64 and 128 are the ones around the step; 64, 128, 1000 and
    // 1024 are multiples of 4 and so have no padding.
    for (const int width : {1, 63, 64, 65, 127, 128, 129, 1000, 1024}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        BmpFixture fixture;
        fixture.width = width;
        fixture.height = -3;
        fixture.bitCount = 8;
        fixture.colorsUsed = 256;
        fixture.extra = palette;
        // Rounds up to a multiple of 4: width 65 gives 68 / 4 * 4 = 68, thus 3 bytes of padding.
        const int stride = (width + 3) / 4 * 4;
        std::vector<Rgb> expected;
        for (int row = 0; row < 3; ++row) {
            for (int x = 0; x < stride; ++x) {
                // Rows start at different indices, and x / 256 shifts the pattern that would
                // otherwise repeat every 256 columns. The padding gets indices of this kind too,
                // so taking it for pixels would show.
                const auto index = static_cast<std::uint8_t>(x * 7 + row * 89 + x / 256);
                fixture.pixels.push_back(index);
                if (x < width) {
                    expected.push_back(colours[index]);
                }
            }
        }
        const RgbPicture picture = Loaded(Load(fixture));
        EXPECT_EQ(picture.width, width);
        // Compared inside EXPECT_TRUE, so a failure does not print the pixel lists; the trace
        // names the width.
        EXPECT_TRUE(picture.pixels == expected);
    }
}

TEST(BmpLoader, RefusalsGiveTheirMessageAndCloseTheFile) {
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    // Each change starts from a fresh 2 × 2 fixture that would load, so the refusal comes from the
    // change alone.
    auto with = [](auto change) {
        BmpFixture fixture;
        fixture.pixels = kTwoByTwoPixels;
        change(fixture);
        return fixture.Build();
    };
    const Bytes jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    const Case cases[] = {
        {"jpegNamedBmp", jpegStart, "This is not a bitmap file"},
        {"emptyFile", {}, "This is not a bitmap file"},
        {"offBits0x80000000", with([](BmpFixture& f) { f.offBits = 0x80000000; }),
         "could not set pointer!"},
        {"offBitsInsideHeaders", with([](BmpFixture& f) { f.offBits = 40; }),
         "BMP の画像データの位置が正しくありません"},
        {"int32MinHeight", with([](BmpFixture& f) { f.height = INT32_MIN; }),
         "画像の大きさが正しくありません"},
        {"negativeWidth", with([](BmpFixture& f) { f.width = -2; }), "画像の大きさが正しくありません"},
        {"overPixelLimit", with([](BmpFixture& f) { f.width = 20000, f.height = 20000; }),
         "画像が大きすぎます"},
        {"overSideLimit", with([](BmpFixture& f) { f.width = 70000, f.height = 1; }),
         "画像が大きすぎます"},
        // The top row's last pixel ends at byte 14 of the pixel data.
        {"pixelDataShortOfTheLastPixel", with([](BmpFixture& f) { f.pixels.resize(13); }),
         "BMP の画像データが足りません"},
        {"pixelDataShortOfARowBeforeTheLast",
         with([](BmpFixture& f) { f.height = -2, f.pixels.resize(7); }), "BMP の画像データが足りません"},
        {"paletteIndicesShortOfTheLastPixel", with([](BmpFixture& f) {
             // Two rows of stride 8 need 8 + 5 = 13 bytes up to the last index; 12 are given.
             f.bitCount = 8, f.width = 5, f.colorsUsed = 2;
             f.extra = Palette({kRed, kGreen});
             f.pixels = {0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0};
         }),
         "BMP の画像データが足りません"},
        {"headerSize66", with([](BmpFixture& f) { f.infoSize = 66; }), "対応していない BMP ヘッダーです"},
        {"embeddedPng", with([](BmpFixture& f) { f.compression = 5, f.bitCount = 0; }),
         "JPEG や PNG を含む BMP には対応していません"},
        {"bitCount30000", with([](BmpFixture& f) { f.bitCount = 30000; }), "対応していない BMP 形式です"},
        {"rleTopDown", with([](BmpFixture& f) { f.bitCount = 8, f.compression = 1, f.height = -2; }),
         "対応していない BMP 形式です"},
        {"overlappingMasks", with([](BmpFixture& f) {
             // Red is 0xFF00 and green 0x0FF0, which share the bits 0x0F00; blue is 0x000F.
             f.bitCount = 16, f.compression = 3;
             f.extra = {0, 0xFF, 0, 0, 0xF0, 0x0F, 0, 0, 0x0F, 0, 0, 0};
         }),
         "BMP の色マスクが正しくありません"},
        {"splitMask", with([](BmpFixture& f) {
             // Red is 0x0F0F0000, two groups of ones with a gap between them. It overlaps neither
             // green nor blue, so only the gap can be the cause.
             f.bitCount = 32, f.compression = 3;
             f.extra = {0, 0, 0x0F, 0x0F, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
         }),
         "BMP の色マスクが正しくありません"},
        {"palette257", with([](BmpFixture& f) { f.bitCount = 8, f.colorsUsed = 257; }),
         "BMP のパレットが大きすぎます"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFixture("refused.bmp", c.file);
        // Counted after the fixture is written, so a difference after the load comes from the
        // loader.
        const int openBefore = OpenFileCount();
        const LoadedPicture loaded = LoadPicture(path.c_str());
        EXPECT_FALSE(loaded.picture) << c.name;
        EXPECT_EQ(OpenFileCount(), openBefore) << c.name;
        // A refusal holds exactly two texts in this order: the particular reason, then the general
        // failure line.
        EXPECT_EQ(Texts(loaded.refusal), (std::vector<std::string>{c.message, "BITMAP ロード失敗です"}))
            << c.name;
    }
}

TEST(BmpLoader, MissingFileFolderOrPipeIsNotAFile) {
    // Opening a pipe for reading normally blocks until a writer comes, so a loader that opened it
    // before looking at its kind could hang here.
    const std::string pipe = testing::TempDir() + "velmora-pipe.bmp";
    // A pipe left by an interrupted run would make mkfifo fail.
    std::remove(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A folder named as a picture of the format.
    const std::string folder = testing::TempDir() + "velmora-folder.bmp";
    // The result is not looked at: a folder that already exists serves the test as well.
    mkdir(folder.c_str(), 0700);
    for (const std::string& path : {std::string("/nonexistent/cat.bmp"), folder, pipe}) {
        const LoadedPicture loaded = LoadPicture(path.c_str());
        EXPECT_FALSE(loaded.picture) << path;
        EXPECT_EQ(Texts(loaded.refusal),
                  (std::vector<std::string>{"There is not a file", "BITMAP ロード失敗です"}))
            << path;
    }
    std::remove(pipe.c_str());
    rmdir(folder.c_str());
}

}  // namespace
