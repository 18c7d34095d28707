#include "platform/posix/translation.h"

#include <clocale>
#include <string>

#include "platform/posix/program_files.h"

void UseUserLanguage() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // Without catalogs of its own beside it, the program looks in the system's folder.
    const std::string catalogs = FindProgramFile({"locale", "../share/locale"});
    if (!catalogs.empty()) {
        bindtextdomain(kTextDomain, catalogs.c_str());
    }
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}
