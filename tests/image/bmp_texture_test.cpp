// A bitmap file's rows go from the file into the texture's averaging a few at a time: every
// stored form, either row order, gives exactly the texture of the pixels it shows, as a picture
// held whole in memory gives it, and the loaded picture holds none of its pixels.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/texture_builder.h"
#include "image/decoded_image.h"
#include "image/load_picture.h"
#include "tests/image/image_test_support.h"

namespace {

std::uint8_t Mixed(int x, int y, unsigned channel) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^ channel * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<std::uint8_t>(h >> 24);
}

void Put(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

struct StoredForm {
    const char* name;
    std::uint16_t bitCount;
    std::uint32_t compression;  // 0, or 1 and 2 for run-length data of 8 and 4 bits
    bool topDown;
};

// The file of one form and what it shows, top row first.
struct FormFile {
    Bytes file;
    RgbPicture shown;
};

class FormEncoder {
public:
    FormEncoder(const StoredForm& form, int width, int height)
        : m_form(form), m_width(width), m_height(height) {
        m_shown.width = width;
        m_shown.height = height;
        m_shown.pixels.assign(static_cast<std::size_t>(width) * height, Rgb{0, 0, 0});
    }

    FormFile Encode() {
        const bool indexed = m_form.bitCount <= 8;
        const int entries = indexed ? 1 << m_form.bitCount : 0;
        Bytes palette;
        for (int i = 0; i < entries; ++i) {
            palette.insert(palette.end(), {PaletteColour(i).b, PaletteColour(i).g, PaletteColour(i).r, 0});
        }
        const Bytes pixels = m_form.compression == 0 ? Uncompressed() : RunLength();
        Bytes file{'B', 'M'};
        const auto offset = static_cast<std::uint32_t>(54 + palette.size());
        Put(file, offset + static_cast<std::uint32_t>(pixels.size()), 4);
        Put(file, 0, 4);
        Put(file, offset, 4);
        Put(file, 40, 4);
        Put(file, static_cast<std::uint32_t>(m_width), 4);
        Put(file, static_cast<std::uint32_t>(m_form.topDown ? -m_height : m_height), 4);
        Put(file, 1, 2);
        Put(file, m_form.bitCount, 2);
        Put(file, m_form.compression, 4);
        Put(file, static_cast<std::uint32_t>(pixels.size()), 4);
        Put(file, 2835, 4);
        Put(file, 2835, 4);
        Put(file, static_cast<std::uint32_t>(entries), 4);
        Put(file, 0, 4);
        file.insert(file.end(), palette.begin(), palette.end());
        file.insert(file.end(), pixels.begin(), pixels.end());
        return {file, m_shown};
    }

private:
    static Rgb PaletteColour(int index) { return {Mixed(index, 7, 0), Mixed(index, 7, 1), Mixed(index, 7, 2)}; }
    int Index(int x, int y) const { return Mixed(x, y, 3) % (1 << m_form.bitCount); }
    // Pixel (x, y), y from the bottom, as the file shows it.
    Rgb& Shown(int x, int y) {
        return m_shown.pixels[static_cast<std::size_t>(m_height - 1 - y) * m_width + x];
    }

    Bytes Uncompressed() {
        const auto stride = static_cast<std::size_t>(RowStride(m_form.bitCount, m_width));
        Bytes rows;
        for (int n = 0; n < m_height; ++n) {
            const int y = m_form.topDown ? m_height - 1 - n : n;
            Bytes row(stride, 0);
            for (int x = 0; x < m_width; ++x) {
                Rgb& shown = Shown(x, y);
                switch (m_form.bitCount) {
                case 24:
                case 32: {
                    // The spare byte of a 32-bit pixel is set: it is not shown.
                    shown = {Mixed(x, y, 0), Mixed(x, y, 1), Mixed(x, y, 2)};
                    const std::size_t at = static_cast<std::size_t>(m_form.bitCount / 8) * x;
                    row[at] = shown.b, row[at + 1] = shown.g, row[at + 2] = shown.r;
                    if (m_form.bitCount == 32) {
                        row[at + 3] = 0x80;
                    }
                    break;
                }
                case 16: {
                    // Five bits each of red, green and blue, each scaled up to 255 as it is shown.
                    const unsigned value = (Mixed(x, y, 4) | Mixed(x, y, 5) << 8) & 0x7FFF;
                    auto scaled = [](unsigned five) { return static_cast<std::uint8_t>((five * 255 + 15) / 31); };
                    shown = {scaled(value >> 10 & 31), scaled(value >> 5 & 31), scaled(value & 31)};
                    row[2 * x] = static_cast<std::uint8_t>(value);
                    row[2 * x + 1] = static_cast<std::uint8_t>(value >> 8);
                    break;
                }
                default: {
                    const int bits = m_form.bitCount;
                    const int index = Index(x, y);
                    shown = PaletteColour(index);
                    row[x * bits / 8] |= static_cast<std::uint8_t>(index << (8 - bits - x * bits % 8));
                    break;
                }
                }
            }
            rows.insert(rows.end(), row.begin(), row.end());
        }
        return rows;
    }

    // Runs, literal groups and jumps right in every row, a jump up past a row every 37 rows, and
    // the end of the bitmap below the top quarter, which stays black.
    Bytes RunLength() {
        const bool fourBit = m_form.bitCount == 4;
        Bytes data;
        int x = 0;
        int y = 0;
        auto paint = [&](int index) {
            if (x < m_width) {
                Shown(x, y) = PaletteColour(index);
            }
            ++x;
        };
        const int lastRow = m_height * 3 / 4;
        while (y < lastRow) {
            const int step = Mixed(x, y, 6) % 3;
            const int room = m_width - x;
            if (room <= 0) {
                data.insert(data.end(), {0, 0});  // end of line
                x = 0;
                ++y;
                if (y % 37 == 0 && y + 2 < lastRow) {
                    data.insert(data.end(), {0, 2, 2, 2});  // two right, two up: two rows left black
                    x = 2;
                    y += 2;
                }
                continue;
            }
            if (step == 0 && room > 4) {
                const int dx = 1 + Mixed(x, y, 7) % 3;
                data.insert(data.end(), {0, 2, static_cast<std::uint8_t>(dx), 0});
                x += dx;
            } else if (step == 1 || room < 3) {
                // A run, sometimes longer than the row: the rest of it is clipped.
                const int count = 1 + Mixed(x, y, 8) % (room + 3);
                const int first = Index(x, y), second = Index(x + 1, y);
                data.push_back(static_cast<std::uint8_t>(std::min(count, 255)));
                data.push_back(static_cast<std::uint8_t>(fourBit ? first << 4 | second : first));
                for (int i = 0; i < std::min(count, 255) && x < m_width; ++i) {
                    paint(fourBit && i % 2 == 1 ? second : first);
                }
            } else {
                const int count = std::min(3 + Mixed(x, y, 9) % 40, room);
                data.insert(data.end(), {0, static_cast<std::uint8_t>(count)});
                Bytes literal;
                for (int i = 0; i < count; ++i) {
                    const int index = Index(x, y);
                    if (!fourBit) {
                        literal.push_back(static_cast<std::uint8_t>(index));
                    } else if (i % 2 == 0) {
                        literal.push_back(static_cast<std::uint8_t>(index << 4));
                    } else {
                        literal.back() |= static_cast<std::uint8_t>(index);
                    }
                    paint(index);
                }
                if (literal.size() % 2 == 1) {
                    literal.push_back(0);
                }
                data.insert(data.end(), literal.begin(), literal.end());
            }
        }
        data.insert(data.end(), {0, 1});  // end of bitmap
        return data;
    }

    StoredForm m_form;
    int m_width;
    int m_height;
    RgbPicture m_shown;
};

const StoredForm kForms[] = {
    {"bgr24", 24, 0, false}, {"bgr24TopDown", 24, 0, true},   {"bitFields16", 16, 0, false},
    {"bitFields32TopDown", 32, 0, true}, {"indices8", 8, 0, false}, {"indices8TopDown", 8, 0, true},
    {"indices4", 4, 0, false},  {"indices1TopDown", 1, 0, true}, {"runLength8", 8, 1, false},
    {"runLength4", 4, 2, false},
};

TEST(BmpTexture, EveryStoredFormGivesTheTextureOfItsPixels) {
    const struct {
        int width, height;
    } sizes[] = {{333, 77}, {2047, 1031}, {3001, 7}, {7, 3001}};
    for (const auto& size : sizes) {
        for (const StoredForm& form : kForms) {
            SCOPED_TRACE(testing::Message() << form.name << ", " << size.width << " x " << size.height);
            const FormFile encoded = FormEncoder(form, size.width, size.height).Encode();
            LoadedPicture loaded = LoadPicture(WriteFixture("form.bmp", encoded.file).c_str());
            ASSERT_TRUE(loaded.picture);
            EXPECT_TRUE(Texels(BuildTexture(*loaded.picture)) == TextureInMemory(encoded.shown));
        }
    }
}

// What a picture holds once loaded: a row buffer or two, never its pixels.
TEST(BmpTexture, ALoadedBitmapHoldsNoneOfItsPixels) {
    constexpr std::size_t kHeldAtMost = 192 * 1024;
    for (const StoredForm& form : kForms) {
        SCOPED_TRACE(form.name);
        const std::string path = WriteFixture("large.bmp", FormEncoder(form, 3000, 2000).Encode().file);
        const std::size_t before = HeapBytesInUse();
        const LoadedPicture loaded = LoadPicture(path.c_str());
        ASSERT_TRUE(loaded.picture);
        EXPECT_LE(HeapBytesInUse(), before + kHeldAtMost);
    }
}

}  // namespace
