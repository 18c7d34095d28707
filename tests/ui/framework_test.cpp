// The framework's logic without a display: dialog units, message-map lookup through base
// classes, data exchange both ways, and the file-open dialog's filters.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/dialog_units.h"
#include "platform/file_filter.h"
#include "res/resource_ids.h"
#include "ui/dlg_config.h"
#include "ui/link_static.h"

namespace {

// Horizontal units are quarters of the base width and vertical ones eighths of the base height.
// For the first case, 99 × 6 / 4 = 148.5 gives 149 and 77 × 13 / 8 = 125.125 gives 125. Width and
// height are rounded on their own and then added to the rounded corner.
TEST(DialogUnits, ConvertEachValueWithRounding) {
    struct Case {
        DialogBaseUnits units;
        int x, y, cx, cy;
        CRect expected;
    };
    const Case cases[] = {
        {{6, 13}, 99, 77, 50, 14, CRect(149, 125, 149 + 75, 125 + 23)},  // OK of the settings
        {{7, 15}, 7, 7, 60, 15, CRect(12, 13, 12 + 105, 13 + 28)},       // halves round up
        {{8, 16}, 0, 0, 212, 98, CRect(0, 0, 424, 196)},
    };
    for (const Case& c : cases) {
        const CRect rect = DialogUnitsToPixels(c.units, c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
    EXPECT_EQ(MulDiv(-7, 3, 2), -11); // half away from zero
    EXPECT_EQ(AverageCharWidth(312), 6);  // 312 / 26 = 12 → (12 + 1) / 2
    // 338 / 26 = 13 → (13 + 1) / 2 = 7.
    EXPECT_EQ(AverageCharWidth(338), 7);
}

// The height is points × dots per inch / 72, rounded and negated: 8 × 96 / 72 = 10.67 gives -11. A
// negative lfHeight asks for a character height, not a cell height. The icon grows from 32 pixels
// at 96 dots per inch, so 120 gives 40.
TEST(DialogUnits, TemplateFontAndIconFollowTheScreenResolution) {
    struct Case {
        WORD pointSize;
        int dotsPerInch;
        LONG height;
        int iconSize;
    };
    const Case cases[] = {
        {8, 96, -11, 32},   // the settings dialog, as drawn without desktop scaling
        {9, 96, -12, 32},   // the about box
        {8, 120, -13, 40},  // 13.3 rounds down
        {8, 144, -16, 48},
        {9, 144, -18, 48},
        {9, 192, -24, 64},
    };
    for (const Case& c : cases) {
        const DialogFont font{c.pointSize, 700, 1, 1, "MS Shell Dlg"};
        const LOGFONTA description = DialogLogFont(font, c.dotsPerInch);
        EXPECT_EQ(description.lfHeight, c.height) << c.pointSize << " pt at " << c.dotsPerInch;
        EXPECT_EQ(description.lfWeight, 700);
        EXPECT_EQ(description.lfItalic, 1);
        EXPECT_STREQ(description.lfFaceName, "MS Shell Dlg");
        EXPECT_EQ(DialogIconSize(c.dotsPerInch), c.iconSize);
    }
}

TEST(FileFilter, PairsUpToTheClosingEmptyPairAndCaseInsensitiveMatch) {
    // The description is kept as written, even where it differs from the patterns. The patterns
    // are split at ';' and lose the blank after it.
    const auto filters = ParseFileFilter("JPEGファイル (*.jpg;*jpeg)|*.jpg; *.jpeg|BMPファイル (*.bmp)|*.bmp||");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "JPEGファイル (*.jpg;*jpeg)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.bmp"}));
    EXPECT_TRUE(MatchesFileFilter(filters[0], "CAT.JPG"));
    EXPECT_TRUE(MatchesFileFilter(filters[0], "photo.Jpeg"));
    EXPECT_FALSE(MatchesFileFilter(filters[0], "photo.bmp"));
    // The pattern "*.bmp" needs the dot, so a bare "bmp" is no match.
    EXPECT_FALSE(MatchesFileFilter(filters[1], "bmp"));
}

// A window that answers text and font messages itself, as a platform control does.
class FakeControl : public NativeWindow {
public:
    LRESULT DefaultProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
        // Counted before the switch, so a test can tell a message that reached the window itself
        // from one the framework handled on the way.
        ++defaultCalls[message];
        switch (message) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(text.size());
        case WM_GETTEXT: {
            // wParam is the buffer size including the terminator, so one byte is kept for it: a
            // size of 4 takes "/pi" from "/pictures". The returned length leaves the terminator
            // out.
            const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
            text.copy(reinterpret_cast<char*>(lParam), n);
            reinterpret_cast<char*>(lParam)[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_SETTEXT:
            text = reinterpret_cast<LPCSTR>(lParam);
            return TRUE;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font);
        case WM_SETFONT:
            // Only the handle is stored; whoever created the font still has to delete it.
            font = reinterpret_cast<HFONT>(wParam);
            return 0;
        default:
            return 0;
        }
    }
    CRect ClientRect() const override { return CRect(0, 0, 10, 10); }
    void Invalidate(const RECT*, bool) override { ++invalidations; }

    std::string text;
    HFONT font = nullptr;
    int invalidations = 0;
    std::map<UINT, int> defaultCalls;
};

// A frame with two child controls, under the ids of the settings dialog's path field and link.
// Tests declare it before the framework objects they attach to it, so it is destroyed after them.
struct FakeDialog {
    FakeDialog() {
        auto frame = std::make_unique<FakeControl>();
        dialog = AddWindow(std::move(frame), nullptr, 0);
        auto field = std::make_unique<FakeControl>();
        // The raw pointer is taken before the move, because AddWindow takes the window over and
        // gives back only a handle.
        fieldControl = field.get();
        AddWindow(std::move(field), dialog, IDC_IMAGE_PATH);
        auto link = std::make_unique<FakeControl>();
        linkControl = link.get();
        linkHandle = AddWindow(std::move(link), dialog, IDC_LINK);
    }
    ~FakeDialog() { DestroyWindow(dialog); }

    HWND dialog;
    HWND linkHandle;
    FakeControl* fieldControl;
    FakeControl* linkControl;
};

// The application as the settings dialog knows it: it counts the about boxes asked for.
struct AboutBoxes : AboutCommand {
    void OnAppAbout() override { ++shown; }
    int shown = 0;
};

class TestDialog : public CDlgConfig {
public:
    explicit TestDialog(AboutCommand& application) : CDlgConfig(application) {}
    using CDlgConfig::DoDataExchange;
    using CDlgConfig::OnButtonOk;
    int ModalResult() const { return m_nModalResult; }
};

TEST(DataExchange, TextBothWaysThroughTheControl) {
    FakeDialog window;
    AboutBoxes application;
    TestDialog dialog(application);
    ASSERT_TRUE(dialog.Attach(window.dialog));
    dialog.m_strImagePath = "/pictures/a b.jpg";
    // FALSE copies the member into the control; TRUE below reads the control back into the member.
    dialog.UpdateData(FALSE);
    EXPECT_EQ(window.fieldControl->text, "/pictures/a b.jpg");
    // The member still holds the earlier path here, so reading an empty field has to clear it.
    window.fieldControl->text = "";
    dialog.UpdateData(TRUE);
    EXPECT_EQ(dialog.m_strImagePath, "");
    window.fieldControl->text = "/日本語/写真.bmp";
    dialog.UpdateData(TRUE);
    EXPECT_EQ(dialog.m_strImagePath, "/日本語/写真.bmp");
    dialog.Detach();
}

TEST(MessageMap, TheAboutButtonAsksTheApplicationForItsAboutBox) {
    FakeDialog window;
    AboutBoxes application;
    TestDialog dialog(application);
    ASSERT_TRUE(dialog.Attach(window.dialog));
    // The low word carries the control's id and the high word the notification, as when a button
    // reports a click to its parent.
    SendMessageA(window.dialog, WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
    EXPECT_EQ(application.shown, 1);
    dialog.Detach();
}

class Base : public CWnd {
public:
    int baseClicks = 0;
    int baseCommands = 0;
    void OnBaseClick() { ++baseClicks; }
    void OnBaseCommand() { ++baseCommands; }
    DECLARE_MESSAGE_MAP()
};
// The second name is the class whose table is searched when this one has no entry.
BEGIN_MESSAGE_MAP(Base, CWnd)
    ON_BN_CLICKED(7, OnBaseClick)
    ON_COMMAND(8, OnBaseCommand)
END_MESSAGE_MAP()

class Derived : public Base {
public:
    int derivedClicks = 0;
    void OnDerivedClick() { ++derivedClicks; }
    DECLARE_MESSAGE_MAP()
};
// Id 7 is also in Base's table, and this entry hides it. Id 8 is not listed here, so its lookup
// goes on to Base.
BEGIN_MESSAGE_MAP(Derived, Base)
    ON_BN_CLICKED(7, OnDerivedClick)
END_MESSAGE_MAP()

TEST(MessageMap, OwnTableFirstThenTheBaseThenTheWindowsOwnProcessing) {
    FakeDialog window;
    Derived derived;
    ASSERT_TRUE(derived.Attach(window.dialog));
    SendMessageA(window.dialog, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
    // BN_CLICKED is 0, the same code a menu command carries, so the ON_COMMAND entry matches this
    // message too.
    SendMessageA(window.dialog, WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), 0);
    SendMessageA(window.dialog, WM_COMMAND, MAKEWPARAM(9, BN_CLICKED), 0);
    EXPECT_EQ(derived.derivedClicks, 1);
    EXPECT_EQ(derived.baseClicks, 0);
    EXPECT_EQ(derived.baseCommands, 1);
    auto* frame = dynamic_cast<FakeControl*>(NativeWindowOf(window.dialog));
    EXPECT_EQ(frame->defaultCalls[WM_COMMAND], 1); // only id 9 reached the window itself
    derived.Detach();
}

// The request goes to the parent window, which hands it back to the link that it is about. Both
// therefore need a framework object attached before the message is sent.
TEST(MessageMap, LinkAnswersTheReflectedColourRequestWithUnderlinedFontAndBlue) {
    FakeDialog window;
    LOGFONTA dialogFont{};
    dialogFont.lfHeight = -12;
    HFONT font = CreateFontIndirectA(&dialogFont);
    // Set directly, without WM_SETFONT, so the link finds the dialog's font already in place.
    window.linkControl->font = font;
    window.linkControl->text = "https://harvessa.example/";
    {
        CLinkStatic link;
        EXPECT_TRUE(link.IsKindOf(RUNTIME_CLASS(CStatic)));
        EXPECT_STREQ(link.GetRuntimeClass()->m_lpszClassName, "CLinkStatic");
        ASSERT_TRUE(link.SubclassWindow(window.linkHandle));
        CWnd parent;
        ASSERT_TRUE(parent.Attach(window.dialog));
        // The second round shows that a repeated request reuses the font made by the first.
        for (int paint = 0; paint < 2; ++paint) {
            // The context starts with black text, so the blue found below must have been set by
            // the link.
            CDC dc(RGB(0, 0, 0), RGB(255, 255, 255));
            const LRESULT brush = SendMessageA(window.dialog, WM_CTLCOLORSTATIC,
                                               reinterpret_cast<WPARAM>(&dc),
                                               reinterpret_cast<LPARAM>(window.linkHandle));
            // The fake control answers 0 to this message, so a brush can only come from the
            // framework's side.
            EXPECT_NE(brush, 0);
            // A COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 is pure
            // blue.
            EXPECT_EQ(dc.GetTextColor(), 0xFF0000u);
        }
        const LOGFONTA* underlined = FontDescription(window.linkControl->font);
        ASSERT_NE(underlined, nullptr);
        EXPECT_EQ(underlined->lfUnderline, 1);
        // The height is that of the dialog's font: the link's font is a copy with the underline
        // added.
        EXPECT_EQ(underlined->lfHeight, -12);
        EXPECT_EQ(window.linkControl->invalidations, 1); // the font is made once
        parent.Detach();
        link.Detach();
    }
    // The link's font went with it; the dialog's is untouched.
    EXPECT_EQ(FontDescription(window.linkControl->font), nullptr);
    // The test created this font, so it must outlive the link and is deleted here.
    EXPECT_NE(FontDescription(font), nullptr);
    DeleteObject(font);
}

}  // namespace
