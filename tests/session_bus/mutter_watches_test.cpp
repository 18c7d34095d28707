// What mutter's fired watches tell the idle host, step by step.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/session_bus/mutter_watches.h"

namespace {
constexpr MutterWatches::WatchId kIdleWatch = 1;

class Recorder final : public IdleObserver {
public:
    std::vector<std::string> told;
    void UserIdle() override { told.push_back("idle"); }
    void UserActive() override { told.push_back("active"); }
    void SessionEnded() override { told.push_back("ended"); }
};

struct Case {
    const char* name;
    // "idle": the idle watch fires; "added N": the user-active watch asked for is N;
    // "fired N": watch N fires.
    std::vector<std::string> steps;
    const char* expected;  // what was told and asked for, in order, "; " between
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string RunSteps(const Case& c) {
    Recorder recorder;
    MutterWatches watches(kIdleWatch, recorder, [&] { recorder.told.push_back("add"); });
    for (const std::string& step : c.steps) {
        std::istringstream words(step);
        std::string verb;
        MutterWatches::WatchId id = 0;
        words >> verb >> id;
        if (verb == "idle") {
            watches.Fired(kIdleWatch);
        } else if (verb == "added") {
            watches.UserActiveWatchAdded(id);
        } else if (verb == "fired") {
            watches.Fired(id);
        } else {
            ADD_FAILURE() << "unknown step " << step;
        }
    }
    std::string done;
    for (const std::string& told : recorder.told) {
        done += (done.empty() ? "" : "; ") + told;
    }
    return done;
}

class MutterWatchesSteps : public testing::TestWithParam<Case> {};

TEST_P(MutterWatchesSteps, TellWhatTheyMean) {
    EXPECT_EQ(RunSteps(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MutterWatchesSteps,
    testing::Values(
        Case{"eachIdlePeriodGetsAUserActiveWatchOfItsOwn",
             {"idle", "added 7", "fired 7", "idle", "added 8", "fired 8"},
             "add; idle; active; add; idle; active"},
        // Input came before the user-active watch was in place: the idle watch fires again,
        // and the watch already asked for waits for the next input.
        Case{"inputBeforeTheUserActiveWatchIsInPlace",
             {"idle", "added 7", "idle", "fired 7"},
             "add; idle; active; idle; active"},
        Case{"otherAndSpentWatchesTellNothing",
             {"fired 9", "idle", "added 7", "fired 9", "fired 0", "fired 7", "fired 7"},
             "add; idle; active"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}  // namespace
