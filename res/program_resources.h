// The program's resources, as the framework is given them (platform/resources.h).
#pragma once

#include <span>

#include "platform/dialog_template.h"
#include "platform/icon_resource.h"
#include "platform/resources.h"

const ProgramResources& VelmoraResources();

// Its parts, one file each.
std::span<const DialogTemplate> DialogTemplates();
std::span<const IconResource> IconGroups();
std::span<const StringResource> StringTable();
