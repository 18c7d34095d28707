#include "tests/support/message_box_recorder.h"

#include "platform/message_box.h"

std::vector<std::string>& RecordedMessageBoxes() {
    static std::vector<std::string> texts;
    return texts;
}

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR /*caption*/, UINT /*type*/) {
    RecordedMessageBoxes().emplace_back(text);
    return IDOK;
}
