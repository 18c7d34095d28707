// Objects that own one brush or font handle and delete it in their destructor.
#pragma once

#include "platform/gdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject() { DeleteObject(); }

    // Takes ownership of the handle; FALSE (and nothing taken) when one is held already.
    BOOL Attach(HGDIOBJ object) {
        if (m_hObject || !object) {
            return FALSE;
        }
        m_hObject = object;
        return TRUE;
    }
    // Deletes the handle held, if any.
    BOOL DeleteObject() {
        if (!m_hObject) {
            return FALSE;
        }
        const BOOL deleted = ::DeleteObject(m_hObject);
        m_hObject = nullptr;
        return deleted;
    }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTA* description) {
        return Attach(CreateFontIndirectA(description));
    }
};

class CBrush : public CGdiObject {
public:
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
};
