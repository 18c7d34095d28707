#include "platform/wnd.h"

#include <map>
#include <memory>

namespace {
std::map<HWND, std::unique_ptr<CWnd>>& TemporaryWrappers() {
    static std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}
}  // namespace

CWnd* CWnd::FromHandle(HWND handle) {
    if (!handle) {
        return nullptr;
    }
    std::unique_ptr<CWnd>& wrapper = TemporaryWrappers()[handle];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        wrapper->m_hWnd = handle;
    }
    return wrapper.get();
}
