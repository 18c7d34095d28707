#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "ui/settings_store.h"
#include "platform/win_app.h"

namespace fs = std::filesystem;

namespace {

// GLib reads XDG_CONFIG_HOME once per process, so every test shares one private folder and
// starts from an empty one.
class SettingsStore : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/velmora-settings-XXXXXX";
        s_home = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", s_home.c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(s_home); }

    void SetUp() override {
        fs::remove_all(s_home);
        fs::create_directories(s_home);
        m_app.SetRegistryKey("Harvessa");
    }

    static fs::path SettingsFile() { return fs::path(s_home) / "Harvessa" / "Velmora.ini"; }

    static std::string FileText() {
        std::ifstream in(SettingsFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static std::set<std::string> FolderNames() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(SettingsFile().parent_path())) {
            names.insert(entry.path().filename());
        }
        return names;
    }
    static inline const std::set<std::string> kFileAndLock = {"Velmora.ini", "Velmora.ini.lock"};

    CString Read() {
        CString path = "not touched";
        ReadImagePath(m_app, path);
        return path;
    }

    static inline std::string s_home;
    CWinApp m_app{"Velmora"};
};

TEST_F(SettingsStore, UntouchedProfileReadsEmpty) {
    EXPECT_EQ(Read(), "");
}

TEST_F(SettingsStore, PathsReadBackByteForByte) {
    const std::string paths[] = {
        "/home/user/pictures/cat.jpg",
        "",
        "/tmp/a=b;c#d[e]/x.bmp",
        "  /leading and trailing spaces  ",
        "/tmp/line\nbreak\tand\\backslash.jpg",
        "/home/ユーザー/写真/猫.JPG",
        std::string("/tmp/latin1-\xe9t\xe9/\xff\xfe.jpg"),
        "file:///looks/like/a/uri.jpg",
        "file://",
    };
    for (const std::string& path : paths) {
        ASSERT_TRUE(WriteImagePath(m_app, path)) << path;
        EXPECT_EQ(Read(), path);
    }
}

// Files written by hand, or by other programs: what each reads back as, and whether standard
// error says why it reads as nothing.
TEST_F(SettingsStore, HandWrittenFilesReadAsWhatTheyHold) {
    const struct {
        const char* name;
        std::string text;
        std::string path;
        bool saysWhy;
    } cases[] = {
        {"plain", "[Config]\nImage=/a.jpg\n", "/a.jpg", false},
        {"byteOrderMark", "\xEF\xBB\xBF[Config]\nImage=/bom.jpg\n", "/bom.jpg", false},
        {"byteOrderMarkAlone", "\xEF\xBB\xBF", "", false},
        {"byteOrderMarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBF[Config]\nImage=/a.jpg\n", "", false},
        {"latin1", "[Config]\nImage=/caf\xe9.jpg\n", "/caf\xe9.jpg", false},
        {"latin1WithEscapes", "[Config]\nImage=\\s/caf\xe9\\tx\\\\y\\n.jpg\n",
         " /caf\xe9\tx\\y\n.jpg", false},
        // Escapes that GLib does not know, or that end the line, read as GLib reads them in
        // UTF-8, whatever the rest holds.
        {"utf8UnknownEscape", "[Config]\nImage=/a\\q.jpg\n", "/a\\q.jpg", false},
        {"latin1UnknownEscape", "[Config]\nImage=/caf\xe9\\q.jpg\n", "/caf\xe9\\q.jpg", false},
        {"utf8EscapeEndsTheLine", "[Config]\nImage=/a\\\n", "/a", false},
        {"latin1EscapeEndsTheLine", "[Config]\nImage=/caf\xe9\\\n", "/caf\xe9", false},
        {"latin1UriForm", "[Config]\nImage=file:///caf\xe9%20x.jpg\n", "/caf\xe9 x.jpg", false},
        {"uriWithNul", "[Config]\nImage=file:///a.jpg%00.bmp\n", "", true},
        {"uriEndingInNul", "[Config]\nImage=file:///a.jpg%00\n", "", true},
        {"uriWithEscapedPercent", "[Config]\nImage=file:///a%2500b.jpg\n", "/a%00b.jpg", false},
        {"uriBadEscape", "[Config]\nImage=file:///a%zz.jpg\n", "", false},
    };
    for (const auto& c : cases) {
        fs::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << c.text;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Read(), c.path) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.saysWhy) {
            EXPECT_NE(said.find(SettingsFile().string() + ": "), std::string::npos) << c.name << said;
            EXPECT_NE(said.find("NUL"), std::string::npos) << c.name << said;
        } else {
            EXPECT_EQ(said, "") << c.name;
        }
    }
}

// A path read as bytes is saved in a form that reads back the same.
TEST_F(SettingsStore, AHandWrittenPathReadsTheSameOnceSaved) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary)
        << "\xEF\xBB\xBF# kept\n[Config]\nImage=/caf\xe9\\s.jpg\n";
    const std::string read = Read();
    ASSERT_EQ(read, "/caf\xe9 .jpg");
    ASSERT_TRUE(WriteImagePath(m_app, read));
    EXPECT_EQ(Read(), read);
    EXPECT_NE(FileText().find("# kept"), std::string::npos);
}

TEST_F(SettingsStore, FileIsPrivateAndReplacedWhole) {
    ASSERT_TRUE(WriteImagePath(m_app, "/first.jpg"));
    ASSERT_TRUE(WriteImagePath(m_app, "/second.jpg"));

    struct stat info {};
    ASSERT_EQ(stat(SettingsFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(FileText().find("[Config]"), std::string::npos);
    EXPECT_NE(FileText().find("Image=/second.jpg"), std::string::npos);
    // Nothing but the file itself and the saves' lock is left in the folder: no temporary from
    // the replace.
    EXPECT_EQ(FolderNames(), kFileAndLock);
}

TEST_F(SettingsStore, OtherEntriesSurviveAWrite) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << "# kept\n[Other]\nKey=value\n[Config]\nImage=/old.jpg\n";
    ASSERT_TRUE(WriteImagePath(m_app, "/new.jpg"));
    EXPECT_EQ(Read(), "/new.jpg");
    EXPECT_NE(FileText().find("Key=value"), std::string::npos);
    EXPECT_NE(FileText().find("# kept"), std::string::npos);
}

TEST_F(SettingsStore, DamagedFileReadsEmptyAndIsReplacedOnWrite) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary) << "\x01\x02 not a key file [[[\n=\n";
    EXPECT_EQ(Read(), "");
    ASSERT_TRUE(WriteImagePath(m_app, "/fresh.jpg"));
    EXPECT_EQ(Read(), "/fresh.jpg");
}

// A file size limit binds root as well as anyone, where folder permissions would not: the new
// file cannot be written, and the old one must survive the attempt.
TEST_F(SettingsStore, FailedWriteReportsFailureAndKeepsOldValue) {
    ASSERT_TRUE(WriteImagePath(m_app, "/kept.jpg"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit nothing = before;
    nothing.rlim_cur = 0;
    // Past the limit a write fails with EFBIG instead of ending the process.
    const sighandler_t oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &nothing), 0);
    const bool written = WriteImagePath(m_app, "/lost.jpg");
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(), "/kept.jpg");
    // Nothing but the file itself and the saves' lock is left in the folder: no temporary from
    // the failed replace.
    EXPECT_EQ(FolderNames(), kFileAndLock);
}

TEST_F(SettingsStore, FolderInPlaceOfFileReportsFailure) {
    fs::create_directories(SettingsFile());
    EXPECT_FALSE(WriteImagePath(m_app, "/any.jpg"));
    EXPECT_EQ(Read(), "");
}

}  // namespace
