/*
 * Stands in for the platform's MessageBoxA: it opens nothing, appends the text and the calling
 * thread's id to two function-local static lists, and answers IDOK.
 */
#include "tests/support/message_box_recorder.h"

#include "platform/message_box.h"

std::vector<std::string>& RecordedMessageBoxes() {
    static std::vector<std::string> texts;
    return texts;
}

std::vector<std::thread::id>& RecordedMessageBoxThreads() {
    static std::vector<std::thread::id> threads;
    return threads;
}

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR /*caption*/, UINT /*type*/) {
    RecordedMessageBoxes().emplace_back(text);
    RecordedMessageBoxThreads().push_back(std::this_thread::get_id());
    return IDOK;
}
