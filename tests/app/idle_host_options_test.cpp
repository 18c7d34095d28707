/*
 * Checks the idle host's options at two levels. ParseMinutes is tried alone on the text of a
 * number, then whole command lines go through Parse, which has to give the mode, the idle time,
 * the lock time and the lock command together. Bad values do not throw: Parse records the option
 * and the value in the info, and an empty option name means that nothing was wrong.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/idle_host_options.h"
#include "app/saver_command_line_info.h"
#include "tests/app/parse_command_line.h"

namespace {
using namespace std::chrono_literals;

// A minute is 60000 ms, so "0.05" gives 3000. Any fraction of a millisecond rounds up:
// "1.0000000000001" gives 60001, and "0.0000000001" gives 1 where a true zero is refused. The
// limit applies to the exact value, 1440 minutes or 86400000 ms. Digits may be missing before the
// point but not after it.
TEST(ParseMinutes, TakesDecimalMinutesUpToADay) {
    const std::vector<std::pair<const char*, std::optional<std::chrono::milliseconds>>> cases = {
        {"10", 600000ms}, {"0.05", 3000ms}, {".5", 30000ms}, {"1440", 86400000ms},
        {"0001440.000", 86400000ms}, {"007", 420000ms},
        // Rounded up to whole milliseconds, also past the digits counted exactly.
        {"0.00001", 1ms}, {"0.0000000001", 1ms}, {"1.0000000000001", 60001ms},
        {"0", std::nullopt}, {"0.0", std::nullopt}, {"0.0000000000", std::nullopt},
        {"1440.0001", std::nullopt}, {"1441", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt}, {"+1", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt},
        {".", std::nullopt}, {"1.", std::nullopt}, {"1.2.3", std::nullopt}, {"1e2", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1,5", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseMinutes(text), expected) << '"' << text << '"';
    }
}

struct IdleCase {
    const char* name;
    std::vector<std::string> args;
    int mode;
    std::chrono::milliseconds idleTime;
    std::optional<std::chrono::milliseconds> lockAfter;
    const char* lockCommand;
};

// The minutes after --idle may be left out: a following option is not taken for them, and 10
// minutes (600000 ms) apply. The command after --lock-command is taken whole, even when it starts
// with a dash or a slash. The times are kept when a later flag changes the mode, as "--idle 5 /s"
// shows.
const IdleCase kIdleCases[] = {
    {"idleAloneWaitsTenMinutes", {"--idle"}, ModeIdleHost, 600000ms, std::nullopt,
     "loginctl lock-session"},
    {"idleWithMinutes", {"--idle", "0.05"}, ModeIdleHost, 3000ms, std::nullopt,
     "loginctl lock-session"},
    {"minutesLeftOutBeforeAnOption", {"--idle", "--lock-after", "2"}, ModeIdleHost, 600000ms,
     120000ms, "loginctl lock-session"},
    {"lockCommandIsTheWholeParameter", {"--lock-command", "-x lock", "--idle", "1"},
     ModeIdleHost, 60000ms, std::nullopt, "-x lock"},
    {"lockCommandWithSlash", {"--idle", "--lock-command", "/usr/bin/i3lock -n"}, ModeIdleHost,
     600000ms, std::nullopt, "/usr/bin/i3lock -n"},
    {"laterShowFlagWins", {"--idle", "5", "/s"}, ModeShow, 300000ms, std::nullopt,
     "loginctl lock-session"},
    {"laterIdleWins", {"/s", "--idle"}, ModeIdleHost, 600000ms, std::nullopt,
     "loginctl lock-session"},
    {"singleDashIsNoIdleOption", {"-idle", "5"}, ModeConfig, 600000ms, std::nullopt,
     "loginctl lock-session"},
};

class IdleCommandLine : public testing::TestWithParam<IdleCase> {};

TEST_P(IdleCommandLine, GivesModeAndTimes) {
    const IdleCase& c = GetParam();
    const CSaverCommandLineInfo info = Parse(c.args);
    EXPECT_EQ(info.m_nMode, c.mode);
    EXPECT_EQ(info.m_idleHost.idleTime, c.idleTime);
    EXPECT_EQ(info.m_idleHost.lockAfter, c.lockAfter);
    EXPECT_EQ(info.m_idleHost.lockCommand, c.lockCommand);
    // Guards against a row that gives the right values and yet reports an error.
    EXPECT_EQ(info.m_strBadOption, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleCommandLine, testing::ValuesIn(kIdleCases),
                         [](const testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

// The first bad or missing value is named, as written.
TEST(IdleCommandLineBadValue, NamesTheOptionAndItsValue) {
    // The third field tells a missing value (nullopt) from one given but empty (""). "-1" and
    // "-.5" look like options but are reported as bad minutes, whereas "--lock-after" behind
    // --idle is read as the next option. --lock-after cannot do without its value, so it takes
    // "/s" and reports it. With two bad values the first one stays.
    const std::vector<std::tuple<std::vector<std::string>, const char*, std::optional<std::string>>>
        cases = {
            {{"--idle", "x"}, "--idle", "x"},
            {{"--idle", "0"}, "--idle", "0"},
            {{"--idle", "-1"}, "--idle", "-1"},
            {{"--idle", "-.5"}, "--idle", "-.5"},
            {{"--idle", "1441"}, "--idle", "1441"},
            {{"--idle", "--lock-after", "0"}, "--lock-after", "0"},
            {{"--idle", "--lock-after", "/s"}, "--lock-after", "/s"},
            {{"--idle", "--lock-after"}, "--lock-after", std::nullopt},
            {{"--idle", "--lock-command"}, "--lock-command", std::nullopt},
            {{"--idle", "--lock-command", ""}, "--lock-command", ""},
            {{"--idle", "x", "--lock-after", "y"}, "--idle", "x"},
        };
    for (const auto& [args, option, value] : cases) {
        const CSaverCommandLineInfo info = Parse(args);
        EXPECT_EQ(info.m_strBadOption, option) << args.back();
        EXPECT_EQ(info.m_strBadValue, value) << args.back();
    }
}

}  // namespace
