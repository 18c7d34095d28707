// Saves of the settings file that are killed halfway leave nothing behind once the next save
// has run, a save never removes the file that another save is still writing, and nothing
// another program puts in the way makes a read or a save wait for ever.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/settings_store.h"
#include "platform/win_app.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

class SettingsSave : public testing::Test {
protected:
    // GLib reads XDG_CONFIG_HOME once per process: one private folder for the whole suite.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/velmora-save-XXXXXX";
        s_home = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", s_home.c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(s_home); }

    void SetUp() override {
        fs::remove_all(s_home);
        fs::create_directories(Folder());
        m_app.SetRegistryKey("Harvessa");
    }

    static fs::path Folder() { return fs::path(s_home) / "Harvessa"; }

    // What a save or a read does in a child process, which is killed if it has not ended in
    // a long while: kHung then.
    static constexpr int kHung = -1;
    template <typename Work>
    static int InChild(Work work) {
        const pid_t child = fork();
        if (child == 0) {
            alarm(60);
            _exit(work() ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) {
            return kHung;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : kHung;
    }

    static void Touch(const fs::path& path) { std::ofstream(path) << "[Config]\nImage=/half\n"; }

    // Velmora.ini.XXXXXX files, the names a save writes before it renames.
    static std::vector<std::string> TemporaryFiles() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            const std::string name = entry.path().filename();
            if (name.size() == std::string("Velmora.ini.XXXXXX").size() &&
                name.rfind("Velmora.ini.", 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    CString Read() {
        CString path;
        ReadImagePath(m_app, path);
        return path;
    }

    static inline std::string s_home;
    CWinApp m_app{"Velmora"};
};

TEST_F(SettingsSave, NextSaveRemovesLeftoversOfOursAndNothingElse) {
    const fs::path folder = Folder();
    const fs::path outside = fs::path(s_home) / "outside";
    Touch(outside);
    const std::vector<std::string> leftovers = {"Velmora.ini.Ab12Cd", "Velmora.ini.zzzzzz"};
    for (const std::string& name : leftovers) {
        Touch(folder / name);
    }
    const std::vector<std::string> kept = {
        "Velmora.ini.bak",     "Velmora.ini.Ab12C",  "Velmora.ini.Ab12Cde", "Other.ini.Ab12Cd",
        "Velmora.ini.Ab-2Cd", "Velmora.ini.Link01", "Velmora.ini.Dir001", "Velmora.ini.Nobody",
    };
    for (const std::string& name : kept) {
        if (name == "Velmora.ini.Link01") {
            fs::create_symlink(outside, folder / name);
        } else if (name == "Velmora.ini.Dir001") {
            fs::create_directory(folder / name);
        } else {
            Touch(folder / name);
        }
    }
    // Another user's file is never ours to remove.
    ASSERT_EQ(chown((folder / "Velmora.ini.Nobody").c_str(), kNobody, kNobody), 0);

    ASSERT_TRUE(WriteImagePath(m_app, "/pictures/cat.jpg"));

    for (const std::string& name : leftovers) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name;
    }
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(Read(), "/pictures/cat.jpg");
}

TEST_F(SettingsSave, SavesKilledAnywhereLeaveNothingAfterTheNextSave) {
    for (int round = 0; round < 12; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int i = 0;; ++i) {
                WriteImagePath(m_app, "/pictures/" + std::to_string(i) + ".jpg");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 700 * round));
        kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Whichever moments the kills hit, one leftover is certain.
    Touch(Folder() / "Velmora.ini.k1LLed");

    ASSERT_TRUE(WriteImagePath(m_app, "/pictures/last.jpg"));
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    EXPECT_EQ(Read(), "/pictures/last.jpg");
}

TEST_F(SettingsSave, SaveWaitsForAnotherSaveAndKeepsWhatItWrote) {
    // Another process of ours is halfway through a save: it holds the saves' lock and is
    // writing its temporary file.
    const int folder = open((Folder() / "Velmora.ini.lock").c_str(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(flock(folder, LOCK_EX), 0);
    const fs::path writing = Folder() / "Velmora.ini.Wr1t3x";
    std::ofstream(writing) << "[Other]\nKey=kept\n";

    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        close(folder); // the other save's lock is not this one's
        _exit(WriteImagePath(m_app, "/pictures/new.jpg") ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(waitpid(saver, &status, WNOHANG), 0) << "the save did not wait";
    EXPECT_TRUE(fs::exists(writing));

    fs::rename(writing, Folder() / "Velmora.ini");
    close(folder);
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(Folder() / "Velmora.ini");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("Key=kept"), std::string::npos) << text;
    EXPECT_EQ(Read(), "/pictures/new.jpg");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(SettingsSave, NoLockOfAnotherUserHoldsASaveUp) {
    // The user let others read the folder; another user holds a shared lock on it, and on the
    // settings file, for as long as they like.
    ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
    Touch(Folder() / "Velmora.ini");
    ASSERT_EQ(chmod((Folder() / "Velmora.ini").c_str(), 0644), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(1);
        }
        for (const fs::path& held : {Folder(), Folder() / "Velmora.ini"}) {
            const int fd = open(held.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || flock(fd, LOCK_SH) != 0) {
                _exit(1);
            }
        }
        if (write(ready[1], "1", 1) != 1) {
            _exit(1);
        }
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1) << "the other user holds nothing";
    close(ready[0]);

    EXPECT_EQ(InChild([this] { return WriteImagePath(m_app, "/pictures/new.jpg"); }), 0);
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EXPECT_EQ(Read(), "/pictures/new.jpg");
}

TEST_F(SettingsSave, ASaveThatNeverGetsItsTurnFails) {
    Touch(Folder() / "Velmora.ini");
    const int lock = open((Folder() / "Velmora.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                          0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    EXPECT_EQ(InChild([this] { return WriteImagePath(m_app, "/pictures/new.jpg"); }), 1);
    close(lock);
    EXPECT_EQ(Read(), "/half");
}

TEST_F(SettingsSave, WhatIsNotAFileIsNoSettingAndIsNeverReplaced) {
    const fs::path file = Folder() / "Velmora.ini";
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> cases = {
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"link to an endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(file);
        make(file);
        EXPECT_EQ(InChild([this] { return Read() == ""; }), 0);
        EXPECT_EQ(InChild([this] { return WriteImagePath(m_app, "/pictures/new.jpg"); }), 1);
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    }
}

}  // namespace
