// The idle host's rules, told what happens step by step, and what they did in answer.
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/idle_host.h"

namespace {
using namespace std::chrono_literals;

// Plays the world around the host. Questions are answered from the public fields, which the steps
// change, and leave no trace; orders are written to done in the sequence they come. Nothing
// happens by itself: the clock moves with a "+N" step, and a timer that was set fires only when a
// "timer" step says so.
class RecordedActions final : public IdleHostActions {
public:
    Clock::time_point now{};
    bool heldBack = false;
    bool stored = true;
    bool showStarts = true;
    bool lockStarts = true;
    std::vector<std::string> done;

    Clock::time_point Now() override { return now; }
    bool ShowHeldBack() override { return heldBack; }
    bool PictureStored() override { return stored; }
    void SayNothingStored() override { done.push_back("say nothing stored"); }
    bool StartShow() override {
        // The attempt is recorded even when it fails, so a case can prove that the host tried once
        // and did not try again.
        done.push_back(showStarts ? "show" : "show fails");
        return showStarts;
    }
    void EndShow() override { done.push_back("end show"); }
    bool StartLock() override {
        done.push_back(lockStarts ? "lock" : "lock fails");
        return lockStarts;
    }
    void SetTimer(std::chrono::milliseconds delay) override {
        done.push_back("timer " + std::to_string(delay.count()));
    }
    void CancelTimer() override { done.push_back("cancel"); }
    void ShowActive(bool active) override { done.push_back(active ? "active" : "inactive"); }
    void Quit() override { done.push_back("quit"); }
};

// A row without lockAfter is a host that never locks. The expected text is the full history, so an
// action too many fails the case just like a missing one.
struct Case {
    const char* name;
    std::vector<std::string> steps;  // "+N": N ms pass; else an event, or a change of the world
    const char* expected;            // what was done, in order, "; " between
    std::optional<std::chrono::milliseconds> lockAfter = std::nullopt;
};

// GoogleTest finds this by argument lookup, which is why it stands in the namespace of Case;
// failures then show the row's name and not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string RunSteps(const Case& c) {
    RecordedActions actions;
    IdleHostOptions options;
    options.idleTime = 3000ms;
    options.lockAfter = c.lockAfter;
    // The host is made at time zero, and its first idle period counts from here: "+1000, idle"
    // leaves 3000 - 1000, hence "timer 2000". The actions are declared before it, so they outlive
    // the host that is given them.
    IdleHost host(options, actions);
    for (const std::string& step : c.steps) {
        if (step[0] == '+') {
            actions.now += std::chrono::milliseconds(std::stoi(step.substr(1)));
        } else if (step == "idle") {
            host.UserIdle();
        } else if (step == "active") {
            host.UserActive();
        } else if (step == "simulated") {
            host.ActivitySimulated();
        } else if (step == "uninhibited") {
            host.InhibitionsEnded();
        } else if (step == "timer") {
            host.TimerFired();
        } else if (step == "show ended") {
            host.ShowEnded();
        } else if (step == "lock ended") {
            host.LockEnded();
        } else if (step == "terminate") {
            host.Terminate();
        } else if (step == "hold" || step == "free") {
            // This and the next branch change only what the host is told when it asks. It gets no
            // call, so a case needs a further event before the change can show.
            actions.heldBack = step == "hold";
        } else if (step == "unstore" || step == "store") {
            actions.stored = step == "store";
        } else if (step == "show fails") {
            // Lasts for the rest of the case, as does "lock fails"; there is no step to undo them.
            actions.showStarts = false;
        } else if (step == "lock fails") {
            actions.lockStarts = false;
        } else {
            // A misspelt step fails the case instead of being passed over, which could leave the
            // expected text matching by chance.
            ADD_FAILURE() << "unknown step " << step;
        }
    }
    std::ostringstream joined;
    for (std::size_t i = 0; i < actions.done.size(); ++i) {
        joined << (i ? "; " : "") << actions.done[i];
    }
    return joined.str();
}

// The times follow from a period of 3000 ms. In "inhibitionGoneWhileHereChangesNothingButTheCount"
// the count restarts at 2000 and idleness comes at 4000, so 1000 remain. In the held-back case
// that is freed at 5000, a full 3000 is set anew. With lockAfter the timer set after "active" is
// the lock's; when it fires, the show is ended first, and "lock" follows only after "show ended".
// Ending a show is likewise a request: "inactive", and the quit after one terminate, wait for that
// same event.
const Case kCases[] = {
    {"idleForThePeriodStartsTheShow", {"+3000", "idle"}, "show; active"},
    // The period counts from the host's start too: the server may have been idle long before.
    {"idleSoonAfterStartWaitsForTheRest", {"+1000", "idle", "timer"}, "timer 2000; show; active"},
    {"inputWhileCountingStopsIt", {"+1000", "idle", "active"}, "timer 2000; cancel"},
    {"showEndedWaitsForTheNextIdlePeriod",
     {"+3000", "idle", "active", "show ended", "+9000", "idle"},
     "show; active; cancel; cancel; inactive; show; active"},
    // A show that ends by itself, the user still away, is not started again at once.
    {"showEndingByItselfIsNotRestarted", {"+3000", "idle", "show ended", "+9000", "timer"},
     "show; active; cancel; inactive"},
    {"heldBackLooksAgainAfterAnotherPeriod",
     {"hold", "+3000", "idle", "timer", "free", "timer"},
     "timer 3000; timer 3000; show; active"},
    {"lastInhibitionGoneCountsAFullPeriodFromThen",
     {"hold", "+3000", "idle", "+2000", "free", "uninhibited", "timer"},
     "timer 3000; timer 3000; show; active"},
    {"inhibitionGoneWhileHereChangesNothingButTheCount",
     {"+2000", "uninhibited", "+2000", "idle"}, "timer 1000"},
    {"simulatedActivityBeforeIdleDelaysTheShow", {"+3000", "simulated", "+1000", "idle"},
     "timer 2000"},
    {"simulatedActivityWhileCountingCountsAgain", {"+1000", "idle", "+1000", "simulated"},
     "timer 2000; timer 3000"},
    {"simulatedActivityEndsTheShowAndCountsAgain",
     {"+3000", "idle", "simulated", "show ended", "timer"},
     "show; active; cancel; end show; cancel; inactive; timer 3000; show; active"},
    {"nothingStoredIsSaidOnceUntilAPictureIsStored",
     {"unstore", "+3000", "idle", "active", "+3000", "idle", "active", "store", "+3000", "idle",
      "active", "show ended", "unstore", "+3000", "idle"},
     "say nothing stored; show; active; cancel; cancel; inactive; say nothing stored"},
    {"showThatCannotStartWaitsForTheNextPeriod",
     {"show fails", "+3000", "idle", "timer"}, "show fails"},
    {"lockAfterEndsTheShowThenLocks",
     {"+3000", "idle", "timer", "show ended"},
     "show; active; timer 5000; end show; cancel; inactive; lock", 5000ms},
    {"inputBeforeTheLockCancelsIt",
     {"+3000", "idle", "active", "show ended"},
     "show; active; timer 5000; cancel; cancel; inactive", 5000ms},
    {"inputAfterTheLockTimeStillLocks",
     {"+3000", "idle", "timer", "active", "show ended"},
     "show; active; timer 5000; end show; cancel; inactive; lock", 5000ms},
    // A lock that stays holds every show back; after it, the next idle period starts one.
    {"noShowWhileTheLockRuns",
     {"+3000", "idle", "timer", "show ended", "active", "+3000", "idle", "lock ended",
      "active", "+3000", "idle"},
     "show; active; timer 5000; end show; cancel; inactive; lock; show; active; timer 5000",
     5000ms},
    {"lockThatCannotStartLeavesTheHostWaiting",
     {"lock fails", "+3000", "idle", "timer", "show ended", "active", "+3000", "idle"},
     "show; active; timer 5000; end show; cancel; inactive; lock fails; show; active; timer 5000",
     5000ms},
    {"terminateWhileWaitingQuits", {"terminate"}, "cancel; quit"},
    {"terminateEndsTheShowFirst", {"+3000", "idle", "terminate", "show ended"},
     "show; active; cancel; end show; cancel; inactive; quit"},
    {"secondTerminateDoesNotWaitForTheShow", {"+3000", "idle", "terminate", "terminate"},
     "show; active; cancel; end show; cancel; quit"},
    {"terminateLeavesTheLockAlone",
     {"+3000", "idle", "timer", "show ended", "terminate"},
     "show; active; timer 5000; end show; cancel; inactive; lock; cancel; quit", 5000ms},
};

class IdleHostRules : public testing::TestWithParam<Case> {};

TEST_P(IdleHostRules, ActAsExpected) {
    // Each row gets a new host and new actions inside RunSteps, so no row depends on another or on
    // their order.
    EXPECT_EQ(RunSteps(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleHostRules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
