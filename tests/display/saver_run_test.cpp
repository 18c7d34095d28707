// The saver run up to the window: pictures refused or failing to load give their boxes, in
// order, on the run's own thread, and the run returns before any window exists. The GL start-up
// runs while a picture loads, so the run has a private Xvfb to start on.
#include "display/saver_run.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/message_box_recorder.h"
#include "tests/support/private_x_server.h"

namespace {

ShowRunEnd RunSaverOn(std::string path) {
    char title[] = "Velmora";
    char* argv[] = {title, path.data(), nullptr};
    return RunSaver(2, argv, POINT{0, 0});
}

void ClearRecordedBoxes() {
    RecordedMessageBoxes().clear();
    RecordedMessageBoxThreads().clear();
}

class SaverRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static PrivateXServer server;
        server_ = &server;
    }

    void SetUp() override {
        ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
        ClearRecordedBoxes();
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-saver-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A file with these contents in the test's folder.
    std::string File(const std::string& name, const std::string& contents) {
        const std::filesystem::path path = folder_ / name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(contents.data(), 1, contents.size(), out);
        std::fclose(out);
        return path.string();
    }

    std::filesystem::path folder_;
    static PrivateXServer* server_;
};

PrivateXServer* SaverRun::server_ = nullptr;

TEST_F(SaverRun, AnotherTypeIsRefusedWithOneBoxWhateverTheFileHolds) {
    const std::string jpegBytes = "\xFF\xD8\xFF\xE0";
    std::filesystem::create_directories(folder_ / "my.pics");
    for (const char* name : {"cat.png", "cat.", "cat", "my.pics/cat"}) {
        ClearRecordedBoxes();
        // The file exists and begins like a JPEG, but only the name decides.
        const std::string path = File(name, jpegBytes);
        EXPECT_EQ(RunSaverOn(path), ShowRunEnd::Refused) << name;
        EXPECT_EQ(RecordedMessageBoxes(), std::vector<std::string>{"JPEG,BMP以外は表示できません"})
            << name;
    }
}

TEST_F(SaverRun, AFailedLoadShowsTheLoadersBoxThenTheRunsOwn) {
    const struct {
        const char* name;
        const char* contents;  // null: no such file
        const char* runMessage;
    } cases[] = {
        {"missing.bmp", nullptr, "BITMAP ロード失敗です"},
        {"cat.bak", "not a bitmap at all", "BITMAP ロード失敗です"},
        {"missing.jpg", nullptr, "JPEG ロード失敗です"},
        {"cat.jfif", "not a JPEG at all", "JPEG ロード失敗です"},
    };
    for (const auto& c : cases) {
        ClearRecordedBoxes();
        const std::string path =
            c.contents ? File(c.name, c.contents) : (folder_ / c.name).string();
        EXPECT_EQ(RunSaverOn(path), ShowRunEnd::Refused) << c.name;
        const std::vector<std::string>& boxes = RecordedMessageBoxes();
        ASSERT_FALSE(boxes.empty()) << c.name;
        EXPECT_EQ(boxes.back(), c.runMessage) << c.name;
        if (c.contents) {
            EXPECT_EQ(boxes.size(), 2u) << c.name << ": the loader's own box comes first";
        }
        for (const std::thread::id thread : RecordedMessageBoxThreads()) {
            EXPECT_EQ(thread, std::this_thread::get_id()) << c.name << ": a box off the run's thread";
        }
    }
}

}  // namespace
