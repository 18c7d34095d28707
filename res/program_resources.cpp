/*
 * Gathers the dialog, icon and string tables into one object, built at the first call and shared
 * by later ones.
 */
#include "res/program_resources.h"

const ProgramResources& VelmoraResources() {
    static const ProgramResources resources{DialogTemplates(), IconGroups(), StringTable()};
    return resources;
}
