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
