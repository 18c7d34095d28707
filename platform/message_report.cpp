/*
 * Keeps a process-wide switch and a list of texts: once the switch is on, a message goes to stderr
 * and the list, and true tells the caller it was taken.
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
