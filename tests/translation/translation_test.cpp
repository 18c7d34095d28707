// Translate against the English catalog of the build: the program's texts come back in
// English, anything else as it is, and the two values gettext must never be asked about stay.
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/posix/translation.h"

namespace {
class EnglishCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("LANGUAGE");
        ASSERT_NE(std::setlocale(LC_ALL, "en_US.UTF-8"), nullptr)
            << "en_US.UTF-8 is not generated: run scripts/install-deps.sh";
        bindtextdomain(kTextDomain, VELMORA_LOCALE_DIR);
        bind_textdomain_codeset(kTextDomain, "UTF-8");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(EnglishCatalog, TranslatesTheProgramsTextsOnly) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"エラー", "Error"},
        {"ファイルが見つかりません。\nファイル名を確認してください。",
         "File not found.\nCheck the file name and try again."},
        {"This is not a bitmap file", "This is not a BMP file"},  // an English text of its own
        {"Velmora", "Velmora"},                                   // a name, in no catalog
        {"https://harvessa.example/", "https://harvessa.example/"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Translate(c.text), c.expected) << c.text;
    }
}

TEST_F(EnglishCatalog, EmptyAndNullTextsAreNotLookedUp) {
    // gettext answers "" with the catalog's header.
    EXPECT_STREQ(Translate(""), "");
    EXPECT_EQ(Translate(nullptr), nullptr);
}

TEST(NoLanguage, TheCLocaleShowsTheProgramsOwnTexts) {
    std::setlocale(LC_ALL, "C");
    bindtextdomain(kTextDomain, VELMORA_LOCALE_DIR);
    const char* text = "エラー";
    EXPECT_EQ(Translate(text), text);
}
}  // namespace
