/*
 * Diverts messages from their boxes in two ways: program-wide reporting prints each text on
 * standard error and remembers it, while per-thread keeping stores boxes in a caller's vector for
 * showing later. Both diverting functions return false when their mode is off and nothing was done
 * with the message.
 */
#include <cstdio>

#include "platform/message_box.h"

namespace {
struct Reporting {
    bool on = false;
    std::vector<std::string> texts;
};

Reporting& State() {
    static Reporting reporting;
    return reporting;
}

// Null unless a MessageBoxKeeping has set it on this thread; the vector belongs to that object's
// creator.
thread_local std::vector<KeptMessageBox>* t_keptBoxes = nullptr;
}  // namespace

void ReportMessagesOnStandardError() {
    State().on = true;
}

const std::vector<std::string>& ReportedMessages() {
    return State().texts;
}

bool ReportInsteadOfBox(LPCSTR text) {
    Reporting& reporting = State();
    if (!reporting.on) {
        return false;
    }
    std::fprintf(stderr, "velmora: %s\n", text);
    reporting.texts.emplace_back(text);
    return true;
}

MessageBoxKeeping::MessageBoxKeeping(std::vector<KeptMessageBox>& into) {
    t_keptBoxes = &into;
}

MessageBoxKeeping::~MessageBoxKeeping() {
    t_keptBoxes = nullptr;
}

bool KeepInsteadOfBox(LPCSTR text, LPCSTR caption, UINT type) {
    if (!t_keptBoxes) {
        return false;
    }
    // A missing caption is kept apart from an empty one, so that ShowKeptMessageBoxes can pass
    // null again.
    t_keptBoxes->push_back({text ? text : "", caption != nullptr, caption ? caption : "", type});
    return true;
}

void ShowKeptMessageBoxes(const std::vector<KeptMessageBox>& boxes) {
    for (const KeptMessageBox& box : boxes) {
        MessageBoxA(nullptr, box.text.c_str(), box.hasCaption ? box.caption.c_str() : nullptr,
                    box.type);
    }
}
