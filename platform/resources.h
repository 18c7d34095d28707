// The program's resources, which the program itself defines (res/) as data and hands to the
// framework before it starts, so that the framework names nothing of the program: it looks
// them up by id in what it was given (nothing, until then).
#pragma once

#include <span>

#include "platform/windows_types.h"

struct DialogTemplate;
struct IconResource;

struct StringResource {
    UINT id;
    LPCSTR text;
};

struct ProgramResources {
    std::span<const DialogTemplate> dialogs;
    std::span<const IconResource> iconGroups;
    std::span<const StringResource> strings;
};

// From here on the framework's look-ups find these; they must live until the process ends.
void UseProgramResources(const ProgramResources& resources);

// The string resource id, or null when the string table has none.
LPCSTR LoadResourceString(UINT id);

// The framework's title string: the application's name.
constexpr UINT AFX_IDS_APP_TITLE = 57344;
