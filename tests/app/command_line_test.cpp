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
