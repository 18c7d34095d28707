/*
 * Checks how the program's parameters become a mode, a preview parent, a host window and a picture
 * path. Tables of cases go through Parse, and a parameterized fixture per table turns each row
 * into a test that carries the row's name. The host window needs a second step after Parse:
 * TakeHostWindowFrom is handed the environment variable's value as an argument, so these tests
 * leave the process's own environment alone. That step has to come second, because what it does
 * depends on the flags already read.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/saver_command_line_info.h"
#include "tests/app/parse_command_line.h"
#include "platform/wnd.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    int mode;
    std::uintptr_t parent; // 0: none
};

// Flags match whole and in either case, after a dash or a slash; "/c:1234" matches nothing and
// leaves the mode as it was. A number counts as the parent only as the last parameter, so {"/p",
// "1234", "/s"} and {"42", "/p"} give none, while an unknown flag before it does no harm. It is
// read leniently: "  +77x9" skips the blanks and the sign, stops at x and gives 77.
const Case kCases[] = {
    {"noParameters", {}, ModeConfig, 0},
    {"slashC", {"/c"}, ModeConfig, 0},
    {"dashUpperC", {"-C"}, ModeConfig, 0},
    {"flagWithSuffixMatchesNothing", {"/c:1234"}, ModeConfig, 0},
    {"suffixKeepsEarlierMode", {"/s", "/c:1234"}, ModeShow, 0},
    {"unknownFlagThenNumber", {"/a", "55"}, ModeConfig, 55},
    {"slashS", {"/s"}, ModeShow, 0},
    {"slashUpperS", {"/S"}, ModeShow, 0},
    {"dashS", {"-s"}, ModeShow, 0},
    {"preview", {"/p", "1234"}, ModePreview, 1234},
    {"laterFlagWinsAndHandleNotLast", {"/p", "1234", "/s"}, ModeShow, 0},
    {"showTakesHandle", {"/s", "1234"}, ModeShow, 1234},
    {"handleWithBlanksSignAndTail", {"/p", "  +77x9"}, ModePreview, 77},
    {"zeroHandleIgnored", {"/p", "0"}, ModePreview, 0},
    {"noDigitsIgnored", {"/p", "abc"}, ModePreview, 0},
    {"numberNotLastIgnored", {"42", "/p"}, ModePreview, 0},
};

class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, GivesModeAndParent) {
    const Case& c = GetParam();
    const CSaverCommandLineInfo info = Parse(c.args);
    EXPECT_EQ(info.m_nMode, c.mode);
    // In the table 0 means that there is no wrapper object at all, not a wrapper around a zero
    // handle, so the two cases need different checks.
    if (c.parent == 0) {
        EXPECT_EQ(info.m_pParentWnd, nullptr);
    } else {
        // ASSERT rather than EXPECT: it leaves the test here, before the next line would follow a
        // null pointer.
        ASSERT_NE(info.m_pParentWnd, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info.m_pParentWnd->m_hWnd), c.parent);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The two parses share no info object, so equal pointers show that the wrapper belongs to the
// handle and not to one parse.
TEST(CommandLineParent, SameHandleGivesSameWrapper) {
    EXPECT_EQ(Parse({"/p", "99"}).m_pParentWnd, Parse({"/p", "99"}).m_pParentWnd);
}

}  // namespace

namespace {

// Hosts that hand over a window: the flags, the environment variable, and how they meet the
// host's c, p and s flags.
struct HostCase {
    const char* name;
    std::vector<std::string> args;
    const char* environment;  // XSCREENSAVER_WINDOW, or null when unset
    int mode;
    std::uintptr_t hostWindow;  // 0: the root window (or none)
};

// A later flag replaces an earlier one, and the environment only fills in what the flags leave
// open. With 0x99 in the environment, "-window-id 77 -root" gives 0x99, since -root drops the 77,
// while "-root -window-id 77" gives 77. An explicit /s, /c or /p keeps its mode and takes no host
// window. Ids may be decimal or hexadecimal: 4194311 and 0x400007 are the same window.
const HostCase kHostCases[] = {
    {"rootAlone", {"-root"}, nullptr, ModeHostWindow, 0},
    {"rootTakesEnvironmentWindow", {"-root"}, "0x2a00007", ModeHostWindow, 0x2a00007},
    {"windowIdDecimal", {"-window-id", "4194311"}, nullptr, ModeHostWindow, 4194311},
    {"windowIdHex", {"-window-id", "0x40000B"}, nullptr, ModeHostWindow, 0x40000b},
    {"doubleDashWindowId", {"--window-id", "0x400007"}, nullptr, ModeHostWindow, 0x400007},
    {"windowIdBeatsEnvironment", {"--window-id", "77"}, "0x99", ModeHostWindow, 77},
    {"doubleDashRoot", {"--root"}, "0x2a00007", ModeHostWindow, 0x2a00007},
    {"environmentAloneSelectsHostWindow", {}, "0x400007", ModeHostWindow, 0x400007},
    {"environmentDecimal", {}, "4194311", ModeHostWindow, 4194311},
    {"environmentKeepsExplicitShow", {"/s"}, "0x400007", ModeShow, 0},
    {"environmentKeepsExplicitSettings", {"/c"}, "0x400007", ModeConfig, 0},
    {"environmentKeepsPreview", {"/p", "1234"}, "0x400007", ModePreview, 0},
    {"unreadableEnvironmentKeepsExplicitSettings", {"/c"}, "window", ModeConfig, 0},
    {"unreadableEnvironmentKeepsExplicitShow", {"/s"}, "zz", ModeShow, 0},
    {"unreadableEnvironmentKeepsRoot", {"-root"}, "zz", ModeHostWindow, 0},
    {"laterShowFlagWins", {"-root", "/s"}, "0x400007", ModeShow, 0},
    {"laterRootFlagWins", {"/s", "-root"}, nullptr, ModeHostWindow, 0},
    {"laterRootReplacesWindowId", {"-window-id", "77", "-root"}, "0x99", ModeHostWindow, 0x99},
    {"laterWindowIdReplacesRoot", {"-root", "-window-id", "77"}, "0x99", ModeHostWindow, 77},
    {"emptyEnvironmentKeepsRoot", {"-root"}, "", ModeHostWindow, 0},
};

class HostWindowCommandLine : public testing::TestWithParam<HostCase> {};

TEST_P(HostWindowCommandLine, GivesModeAndWindow) {
    const HostCase& c = GetParam();
    CSaverCommandLineInfo info = Parse(c.args);
    // Called for rows without a variable too: null stands for unset, and the mode must then stay
    // what the flags made it.
    info.TakeHostWindowFrom(c.environment);
    EXPECT_EQ(info.m_nMode, c.mode);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info.m_hHostWnd), c.hostWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostWindowCommandLine, testing::ValuesIn(kHostCases),
    [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

// -window-id with nothing readable after it names no window at all: never the root window, and
// never the environment's.
TEST(CommandLineHostWindow, UnreadableWindowIdNamesNoWindow) {
    // One case for each way to fail: nothing after the flag, no number, zero, a sign, a prefix
    // without digits, and a number beyond 32 bits.
    const std::vector<std::vector<std::string>> cases = {
        {"-window-id"}, {"--window-id", "zz"}, {"-window-id", "0"}, {"-window-id", "-5"},
        {"-window-id", "0x"}, {"-window-id", "99999999999"}
    };
    for (const auto& args : cases) {
        CSaverCommandLineInfo info = Parse(args);
        // A readable window is offered on purpose, to show that it does not stand in for the one
        // that could not be read.
        info.TakeHostWindowFrom("0x400007");
        EXPECT_EQ(info.m_nMode, ModeHostWindow) << args.back();
        EXPECT_EQ(info.m_hHostWnd, nullptr) << args.back();
        // A null m_hHostWnd also stands for the root window, so this query is what tells "draw on
        // the root" from "no window to draw in".
        EXPECT_TRUE(info.HostWindowUnreadable()) << args.back();
    }
    // The counterpart: the mark must not appear for good flags, and a later -root or /s must take
    // it away again after a bad -window-id.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-root"}, {"-window-id", "77"}, {"-window-id", "zz", "-root"}, {"-window-id", "zz", "/s"}}) {
        EXPECT_FALSE(Parse(args).HostWindowUnreadable()) << args.back();
    }
}

// XSCREENSAVER_WINDOW set, with no flag, is a host asking to be drawn in: a value that names
// no window leaves nothing to draw into, never the settings dialog. Set but empty is not set.
TEST(CommandLineHostWindow, UnreadableEnvironmentAloneNamesNoWindow) {
    // 4294967296 is 2 to the power 32, one more than the largest id accepted. The leading blank in
    // " 123" is refused here, although the preview handle allows blanks.
    for (const char* value : {"zz", "0", "0x", " 123", "-5", "4294967296", "window"}) {
        CSaverCommandLineInfo info = Parse({});
        info.TakeHostWindowFrom(value);
        EXPECT_EQ(info.m_nMode, ModeHostWindow) << '"' << value << '"';
        EXPECT_TRUE(info.HostWindowUnreadable()) << '"' << value << '"';
    }
    // The cast gives both elements the type const char*; a bare nullptr beside "" would leave the
    // list without a common type.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        CSaverCommandLineInfo info = Parse({});
        info.TakeHostWindowFrom(unset);
        EXPECT_EQ(info.m_nMode, ModeConfig);
        EXPECT_FALSE(info.HostWindowUnreadable());
    }
}

// The number is the last parameter, which elsewhere makes it the preview parent; -window-id has to
// use it up.
TEST(CommandLineHostWindow, WindowIdIsNotThePreviewParent) {
    EXPECT_EQ(Parse({"-window-id", "1234"}).m_pParentWnd, nullptr);
}

// Stricter than the preview handle: the whole text must be digits, after an optional 0x, with a
// value up to 4294967295. Failure and a written zero both give 0, so a caller cannot tell them
// apart. The "0x-1" and "0x 1" rows matter because C library functions such as strtoul, started
// behind the prefix, would accept a sign or a blank there.
TEST(WindowId, ReadsOnlyWholeNumbersThatFit) {
    const struct {
        const char* text;
        std::uintptr_t id;
    } cases[] = {
        {"42", 42},          {"0x2A", 42},       {"0X2a", 42},      {"4294967295", 0xffffffff},
        {"4294967296", 0},   {"0x100000000", 0}, {"0", 0},          {"0x0", 0},
        {"", 0},             {"0x", 0},          {" 42", 0},        {"+42", 0},
        {"-42", 0},          {"42 ", 0},         {"42x", 0},        {"2a", 0},
        {"0x-1", 0},         {"0x 1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ParseWindowId(c.text)), c.id) << '"' << c.text << '"';
    }
}

// -image takes the next parameter whole as the picture's path, whatever it begins with, and
// changes no mode; --help and --version answer whatever else is given.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    int mode;
    const char* image;
};

// The word after -image is used up before flags and handles are looked for, so "-s.jpg" selects no
// mode and a last "1234" is no handle. Without a following word the path stays empty. Help and
// version need two dashes, hold against later mode flags, and the first of the two wins.
const OptionCase kOptionCases[] = {
    {"imageAbsolutePath", {"-root", "-image", "/home/u/cat.jpg"}, ModeHostWindow, "/home/u/cat.jpg"},
    {"doubleDashImage", {"--image", "cat.bmp", "/s"}, ModeShow, "cat.bmp"},
    {"imagePathLikeAFlag", {"/s", "-image", "-s.jpg"}, ModeShow, "-s.jpg"},
    {"imagePathLikeAHandle", {"/s", "-image", "1234"}, ModeShow, "1234"},
    {"imageAloneKeepsSettings", {"-image", "cat.jpg"}, ModeConfig, "cat.jpg"},
    {"imageWithoutPath", {"/s", "-image"}, ModeShow, ""},
    {"laterImageWins", {"-image", "a.jpg", "-image", "b.jpg"}, ModeConfig, "b.jpg"},
    {"help", {"--help"}, ModeUsage, ""},
    {"helpBeatsLaterShow", {"--help", "/s"}, ModeUsage, ""},
    {"helpAfterShow", {"/s", "--HELP"}, ModeUsage, ""},
    {"version", {"--version"}, ModeVersion, ""},
    {"versionThenHelp", {"--version", "--help"}, ModeVersion, ""},
    {"singleDashHelpIsNoFlag", {"-help"}, ModeConfig, ""},
    {"singleDashVersionIsNoFlag", {"/s", "-version"}, ModeShow, ""},
};

class OptionCommandLine : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionCommandLine, GivesModeAndImage) {
    const OptionCase& c = GetParam();
    const CSaverCommandLineInfo info = Parse(c.args);
    EXPECT_EQ(info.m_nMode, c.mode);
    EXPECT_EQ(info.m_strImagePath, c.image);
    // Matters most for the row whose picture is called "1234": being last, it would otherwise pass
    // for a parent window.
    EXPECT_EQ(info.m_pParentWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionCommandLine, testing::ValuesIn(kOptionCases),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

}  // namespace
