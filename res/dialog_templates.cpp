// The settings dialog (1000) and the about box (100).
#include "platform/dialog_template.h"
#include "platform/gdi.h"
#include "platform/posix/translation.h"
#include "platform/window_styles.h"
#include "res/program_resources.h"
#include "res/resource_ids.h"

namespace {
// 1041 is 0x0411, the Windows language id of Japanese.
constexpr WORD kJapanese = 1041;

// The four numbers after the style are x, y, width and height in dialog units, followed by the
// control id, the class and the text. N_ marks a text for translation but leaves it a constant, so
// the translated text has to be looked up later, at run time.
constexpr DialogItemTemplate kConfigItems[] = {
    {0, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 99, 77, 50, 14, IDOK, "button", N_("OK"), 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 155, 77, 50, 14, IDCANCEL, "button", N_("キャンセル"), 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY,
     14, 46, 183, 14, IDC_IMAGE_PATH, "edit", "", 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 145, 25, 50, 14, IDC_SELECT, "button", N_("選択"), 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 7, 60, 15, IDC_ABOUT, "button", N_("バージョン情報"), 0},
};
// Pins the combined bits by position, so a changed style constant stops the build. For the edit
// field, child 0x40000000, visible 0x10000000, border 0x00800000, tab stop 0x00010000, read-only
// 0x800 and auto-scroll 0x80 add up to 0x50810880.
static_assert(kConfigItems[0].style == 0x50010001 && kConfigItems[1].style == 0x50010000 &&
              kConfigItems[2].style == 0x50810880 && kConfigItems[3].style == 0x50010000 &&
              kConfigItems[4].style == 0x50010000);

// The icon item has no text and names icon group 128 in its last field; the other items have a
// text and 0 there. SS_NOTIFY makes the address report clicks to the dialog, which a plain static
// text does not do.
constexpr DialogItemTemplate kAboutItems[] = {
    {0, 0, WS_CHILD | WS_VISIBLE | SS_ICON, 11, 17, 18, 21, -1, "static", nullptr, IDR_MAINFRAME},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, 40, 10, 119, 8, -1, "static",
     N_("Velmora Version 1.0"), 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 40, 25, 122, 8, -1, "static",
     N_("Copyright (C) 2026 Harvessa"), 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 161, 7, 50, 16, IDOK,
     "button", N_("OK"), 0},
    {0, 0, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOTIFY, 90, 43, 102, 8, IDC_LINK, "static",
     kMakerAddress, 0},
};
static_assert(kAboutItems[0].style == 0x50000003 && kAboutItems[1].style == 0x50020080 &&
              kAboutItems[2].style == 0x50020000 && kAboutItems[3].style == 0x50030001 &&
              kAboutItems[4].style == 0x50020100);

// DS_SETFONT together with DS_FIXEDSYS is the pair Windows calls DS_SHELLFONT, meant for "MS Shell
// Dlg". The about box names a font of its own and sets DS_SETFONT alone.
constexpr DialogTemplate kTemplates[] = {
    {IDD_CONFIG, kJapanese, 1, 0, 0,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0, 0, 212, 98,
     nullptr, nullptr, N_("イメージファイルを選択してください"), {8, 400, 0, DEFAULT_CHARSET, "MS Shell Dlg"},
     kConfigItems},
    {IDD_ABOUTBOX, kJapanese, 1, 0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
     0, 0, 218, 67, nullptr, nullptr, N_("バージョン情報 Velmora"), {9, 0, 0, DEFAULT_CHARSET, "MS UI Gothic"},
     kAboutItems},
};
static_assert(kTemplates[0].style == 0x80C800C8 && kTemplates[1].style == 0x80C800C0);
}  // namespace

std::span<const DialogTemplate> DialogTemplates() {
    return kTemplates;
}
