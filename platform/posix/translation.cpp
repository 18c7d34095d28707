#include "platform/posix/translation.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/program_files.h"

namespace {
// The C and POSIX locales (C.UTF-8 too) show the program's own texts.
bool IsProgramsOwnLocale(const char* messages) {
    return !messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0 ||
           std::strncmp(messages, "C.", 2) == 0;
}

// A user whose languages have no catalog here (Dutch, say) reads English, the desktop's common
// language, rather than the program's own Japanese. English goes at the end of the user's own
// list, so that the user's language still wins for the texts of GTK and of programs started
// from here.
void FallBackToEnglish() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    // A catalog found for the user's languages answers "" with its header.
    const char* const header = "";
    if (IsProgramsOwnLocale(messages) || *dgettext(kTextDomain, header) != '\0') {
        return;
    }
    const char* list = std::getenv("LANGUAGE");
    const std::string languages = std::string(list && *list ? list : messages) + ":en";
    setenv("LANGUAGE", languages.c_str(), 1);
}
}  // namespace

void UseUserLanguage() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // Without catalogs of its own beside it, the program looks in the system's folder.
    const std::string catalogs = FindProgramFolder({"locale", "../share/locale"});
    if (!catalogs.empty()) {
        bindtextdomain(kTextDomain, catalogs.c_str());
    }
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    FallBackToEnglish();
}
