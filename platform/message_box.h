// Modal message boxes with an OK button. With no display the text goes to standard error.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_types.h"

// caption null: the system's default caption. The owner, when given, stays disabled while the
// box is open. Returns IDOK once the user has closed the box.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Inside a host's window nobody can answer a box: from this call on, MessageBoxA opens none,
// writes "velmora: <text>" to standard error and keeps the text.
void ReportMessagesOnStandardError();
// The texts kept since then, in order.
const std::vector<std::string>& ReportedMessages();
// True when the text was reported (and kept) instead of being shown in a box.
bool ReportInsteadOfBox(LPCSTR text);

// A box with no owner asked for on a thread that may not show one, as it was asked for
// (untranslated).
struct KeptMessageBox {
    std::string text;
    bool hasCaption;
    std::string caption;
    UINT type;
};

// While one lives, MessageBoxA on the thread that made it keeps each box in `into` instead of
// showing or reporting it: boxes and translations belong to the main thread, which shows the
// kept boxes later with ShowKeptMessageBoxes.
class MessageBoxKeeping {
public:
    explicit MessageBoxKeeping(std::vector<KeptMessageBox>& into);
    MessageBoxKeeping(const MessageBoxKeeping&) = delete;
    MessageBoxKeeping& operator=(const MessageBoxKeeping&) = delete;
    ~MessageBoxKeeping();
};
// True when the box was kept by this thread's MessageBoxKeeping.
bool KeepInsteadOfBox(LPCSTR text, LPCSTR caption, UINT type);
// The kept boxes through MessageBoxA, in the order they were asked for.
void ShowKeptMessageBoxes(const std::vector<KeptMessageBox>& boxes);
