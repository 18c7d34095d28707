// The program's texts in the user's language, through gettext (text domain "velmora"). The
// program's own texts, in Japanese, are the untranslated form: they are shown as they stand
// in the C locale and in Japanese locales; a language with no catalog gets English.
#pragma once

#include <libintl.h>

inline constexpr const char* kTextDomain = "velmora";

// Marks a text where it is defined, so that xgettext finds it; it is translated where it is
// shown.
#define N_(text) text

// The text in the user's language. Null and "" come back as they are: gettext would answer ""
// with the catalog's header.
inline const char* Translate(const char* text) {
    return text && *text ? dgettext(kTextDomain, text) : text;
}

// Takes the user's language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and
// finds the program's catalogs beside it in the build tree or in its install tree; when none
// of the user's languages has a catalog, English is added after them (in LANGUAGE). Numbers
// keep the C locale's form, for the settings file and the renderer alike.
void UseUserLanguage();
