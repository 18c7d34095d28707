#include "ui/settings_store.h"

#include "platform/win_app.h"

namespace {
constexpr const char* kSection = "Config";
constexpr const char* kEntry = "Image";
}  // namespace

void ReadImagePath(CWinApp& app, CString& path) {
    path = app.GetProfileString(kSection, kEntry, "");
}

bool WriteImagePath(CWinApp& app, const CString& path) {
    return app.WriteProfileString(kSection, kEntry, path.c_str());
}
