// The one entry: which format a path goes to, the texts of a refusal in the order they are shown,
// and a named pipe refused at once whatever its name says.
#include "image/load_picture.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "image/picture_formats.h"
#include "tests/image/image_test_support.h"

namespace {

TEST(PictureFormatOf, OnlyTheCharacterAfterTheLastDotDecides) {
    const struct {
        const char* path;
        char extension;  // 0: no format
    } cases[] = {
        {"D:\\pics\\cat.JPG", 'J'},
        {"cat.jfif", 'J'},
        {"/home/u/cat.jpeg", 'J'},
        {"cat.JPE", 'J'},
        {"archive.tar.jpg", 'J'},
        {"cat.Bmp", 'B'},
        {"cat.bak", 'B'},
        {"/pics/b.x/cat.bmp", 'B'},
        {"cat.png", 0},
        {"cat.", 0},
        {"cat", 0},
        {"", 0},
        {"D:\\my.pics\\cat", 0},
        {"/home/u/.jpegs/cat", 'J'},  // the last '.' is in a folder name
        {"/pics.b/cat", 'B'},
        {"cat.jpg.png", 0},
        {"cat. jpg", 0},
        {"cat.\xC3\xA9", 0},  // a letter beyond ASCII is no format's
    };
    for (const auto& c : cases) {
        const PictureFormat* format = PictureFormatOf(c.path);
        EXPECT_EQ(format ? format->extension : 0, c.extension) << c.path;
    }
}

TEST(LoadPicture, ARefusalGivesTheLoadersTextThenTheFormatsInOrder) {
    const struct {
        const char* name;
        const char* contents;  // null: no such file
        std::vector<std::string> texts;
    } cases[] = {
        // Only the name decides: this one begins like a JPEG.
        {"cat.png", "\xFF\xD8\xFF\xE0", {"JPEG,BMP以外は表示できません"}},
        {"missing.bmp", nullptr, {"There is not a file", "BITMAP ロード失敗です"}},
        {"cat.bak", "not a bitmap at all", {"This is not a bitmap file", "BITMAP ロード失敗です"}},
        // The JPEG loader has no text of its own for a file it cannot open.
        {"missing.jpg", nullptr, {"JPEG ロード失敗です"}},
        {"cat.jfif", "not a JPEG at all", {"Jpegの変換エラーです", "JPEG ロード失敗です"}},
    };
    for (const auto& c : cases) {
        const std::string path = c.contents ? WriteFixture(c.name, Bytes(c.contents, c.contents + std::char_traits<char>::length(c.contents)))
                                            : testing::TempDir() + "velmora-absent-" + c.name;
        const LoadedPicture loaded = LoadPicture(path.c_str());
        EXPECT_FALSE(loaded.picture) << c.name;
        EXPECT_EQ(Texts(loaded.refusal), c.texts) << c.name;
    }
}

// A pipe nobody writes to would hold a plain open, or the look at a JPEG's frame before the load,
// for ever.
TEST(LoadPicture, APipeIsRefusedAtOnceWhateverItsName) {
    const struct {
        const char* name;
        std::vector<std::string> texts;
    } cases[] = {
        {"picture.jpg", {"JPEG ロード失敗です"}},
        {"picture.bmp", {"There is not a file", "BITMAP ロード失敗です"}},
    };
    for (const auto& c : cases) {
        const std::string pipe = testing::TempDir() + "velmora-pipe-" + c.name;
        std::remove(pipe.c_str());
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        const PictureFormat* format = PictureFormatOf(pipe.c_str());
        ASSERT_NE(format, nullptr) << c.name;
        if (format->decoderBytes) {
            EXPECT_EQ(format->decoderBytes(pipe.c_str()), 0) << c.name;
        }
        const LoadedPicture loaded = LoadPicture(pipe.c_str());
        EXPECT_FALSE(loaded.picture) << c.name;
        EXPECT_EQ(Texts(loaded.refusal), c.texts) << c.name;
        std::remove(pipe.c_str());
    }
}

}  // namespace
