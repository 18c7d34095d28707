#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/saver_command_line_info.h"
#include "platform/wnd.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    int mode;
    std::uintptr_t parent; // 0: none
};

CSaverCommandLineInfo Parse(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("velmora")};
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    CSaverCommandLineInfo info;
    SplitCommandLine(static_cast<int>(argv.size()), argv.data(), info);
    return info;
}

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
    if (c.parent == 0) {
        EXPECT_EQ(info.m_pParentWnd, nullptr);
    } else {
        ASSERT_NE(info.m_pParentWnd, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info.m_pParentWnd->m_hWnd), c.parent);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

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

const HostCase kHostCases[] = {
    {"rootAlone", {"-root"}, nullptr, ModeHostWindow, 0},
    {"rootTakesEnvironmentWindow", {"-root"}, "0x2a00007", ModeHostWindow, 0x2a00007},
    {"windowIdDecimal", {"-window-id", "4194311"}, nullptr, ModeHostWindow, 4194311},
    {"windowIdHex", {"-window-id", "0x40000B"}, nullptr, ModeHostWindow, 0x40000b},
    {"doubleDashWindowId", {"--window-id", "0x400007"}, nullptr, ModeHostWindow, 0x400007},
    {"windowIdBeatsEnvironment", {"--window-id", "77"}, "0x99", ModeHostWindow, 77},
    {"unreadableWindowIdActsAsRoot", {"-window-id", "0x"}, nullptr, ModeHostWindow, 0},
    {"environmentAloneSelectsHostWindow", {}, "0x400007", ModeHostWindow, 0x400007},
    {"environmentDecimal", {}, "4194311", ModeHostWindow, 4194311},
    {"environmentKeepsExplicitShow", {"/s"}, "0x400007", ModeShow, 0},
    {"environmentKeepsExplicitSettings", {"/c"}, "0x400007", ModeConfig, 0},
    {"environmentKeepsPreview", {"/p", "1234"}, "0x400007", ModePreview, 0},
    {"unreadableEnvironmentIgnored", {}, "window", ModeConfig, 0},
    {"zeroEnvironmentIgnored", {}, "0", ModeConfig, 0},
    {"laterShowFlagWins", {"-root", "/s"}, "0x400007", ModeShow, 0},
    {"laterRootFlagWins", {"/s", "-root"}, nullptr, ModeHostWindow, 0},
};

class HostWindowCommandLine : public testing::TestWithParam<HostCase> {};

TEST_P(HostWindowCommandLine, GivesModeAndWindow) {
    const HostCase& c = GetParam();
    CSaverCommandLineInfo info = Parse(c.args);
    info.TakeHostWindowFrom(c.environment);
    EXPECT_EQ(info.m_nMode, c.mode);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(info.m_hHostWnd), c.hostWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostWindowCommandLine, testing::ValuesIn(kHostCases),
    [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

TEST(CommandLineHostWindow, WindowIdIsNotThePreviewParent) {
    EXPECT_EQ(Parse({"-window-id", "1234"}).m_pParentWnd, nullptr);
}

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

}  // namespace
