/*
 * Holds one set of spans over the program's tables and answers look-ups by a linear search through
 * them.
 */
#include "platform/resources.h"

#include "platform/dialog_template.h"
#include "platform/icon_resource.h"

namespace {
ProgramResources g_resources;

// The member pointer says which field holds the id, so one search serves tables whose id fields
// differ in name. The first match wins when an id is repeated.
template <typename Resource>
const Resource* FindById(std::span<const Resource> resources, UINT Resource::*id, UINT wanted) {
    for (const Resource& resource : resources) {
        if (resource.*id == wanted) {
            return &resource;
        }
    }
    return nullptr;
}
}  // namespace

void UseProgramResources(const ProgramResources& resources) {
    // Copies the spans only, so the look-ups return pointers into the caller's own tables.
    g_resources = resources;
}

LPCSTR LoadResourceString(UINT id) {
    const StringResource* string = FindById(g_resources.strings, &StringResource::id, id);
    return string ? string->text : nullptr;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    return FindById(g_resources.dialogs, &DialogTemplate::id, id);
}

const IconResource* FindIconGroup(UINT groupId) {
    return FindById(g_resources.iconGroups, &IconResource::groupId, groupId);
}
