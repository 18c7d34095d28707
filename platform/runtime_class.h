// Run-time class information: a class's name and its base, queried through GetRuntimeClass.
#pragma once

#include "platform/windows_types.h"

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    const CRuntimeClass* m_pBaseClass; // null for the root

    // Walks from this class up to the root comparing addresses, not names. A class counts as
    // derived from itself, and a null base gives FALSE.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
            if (c == base) {
                return TRUE;
            }
        }
        return FALSE;
    }
};

// The name is pasted together: RUNTIME_CLASS(CStatic) is &CStatic::classCStatic.
#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

// Leaves the class body in a public section, so members after it need their own access label.
#define DECLARE_DYNAMIC(theClass)                                                                  \
public:                                                                                            \
    static const CRuntimeClass class##theClass;                                                    \
    const CRuntimeClass* GetRuntimeClass() const override;

// Belongs in one source file per class. Only the address of the base's record is stored, so the
// order in which records are initialized does not matter.
#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                     \
    const CRuntimeClass theClass::class##theClass = {#theClass, RUNTIME_CLASS(baseClass)};         \
    const CRuntimeClass* theClass::GetRuntimeClass() const {                                       \
        return RUNTIME_CLASS(theClass);                                                            \
    }
