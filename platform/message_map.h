// Message maps: each class that handles messages has a table of entries (message, notification
// code, control id range, handler), searched before the table of its base class.
//
//   // in the class:                 // in its source file:
//   DECLARE_MESSAGE_MAP()            BEGIN_MESSAGE_MAP(CDlgConfig, CDialog)
//                                        ON_BN_CLICKED(1002, OnButtonSelect)
//                                    END_MESSAGE_MAP()
//
// Each entry's handler is a small function that unpacks the message's arguments and calls the
// member of the class that declared the table, so the members keep their natural signatures.
#pragma once

#include <type_traits>

#include "platform/geometry.h"
#include "platform/runtime_class.h"
#include "platform/window_messages.h"
#include "platform/windows_types.h"

class CCmdTarget;
class CDC;
class CWnd;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

// Unpacks wParam and lParam and calls the handler on the target, which is of the declaring class.
using AFX_PMSG = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;   // the notification code of WM_COMMAND, else 0
    UINT nID;     // the first control or command id of WM_COMMAND, else 0
    UINT nLastID; // the last one
    AFX_PMSG pfn; // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null for the root table
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The first entry that matches, searched in map's table and then in each base's in turn; null
// when no table has one.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// What the reflected colour request carries in its lParam: the control, the painting DC and the
// kind of control asking.
struct AFX_CTLCOLOR {
    HWND hWnd;
    CDC* pDC;
    UINT nCtlType;
};

// The root of everything that has a message map: windows and the application.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    static const CRuntimeClass classCCmdTarget;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCCmdTarget; }
    BOOL IsKindOf(const CRuntimeClass* base) const { return GetRuntimeClass()->IsDerivedFrom(base); }

    // Routes a command through the message map; TRUE when a handler took it.
    BOOL OnCmdMsg(UINT id, UINT code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>);                                 \
        static constexpr AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
            {0, 0, 0, 0, nullptr}};                                                                \
        static constexpr AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries};      \
        return &messageMap;                                                                        \
    }

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id),                                  \
     [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                                           \
         static_cast<ThisClass&>(target).memberFxn();                                              \
         return 0;                                                                                 \
     }},

// void memberFxn()
#define ON_BN_CLICKED(id, memberFxn)                                                               \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), static_cast<UINT>(id),                         \
     [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                                           \
         static_cast<ThisClass&>(target).memberFxn();                                              \
         return 0;                                                                                 \
     }},

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                             \
    {message, 0, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {          \
         return static_cast<ThisClass&>(target).memberFxn(wParam, lParam);                         \
     }},

// void OnPaint()
#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {                       \
         static_cast<ThisClass&>(target).OnPaint();                                                \
         return 0;                                                                                 \
     }},

// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                          \
    {WM_SETCURSOR, 0, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {     \
         return static_cast<ThisClass&>(target).OnSetCursor(                                       \
             CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),                                     \
             LOWORD(static_cast<std::uintptr_t>(lParam)),                                          \
             HIWORD(static_cast<std::uintptr_t>(lParam)));                                         \
     }},

// void OnLButtonDown(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONDOWN()                                                                        \
    {WM_LBUTTONDOWN, 0, 0, 0, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {   \
         static_cast<ThisClass&>(target).OnLButtonDown(                                            \
             static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));       \
         return 0;                                                                                 \
     }},

// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor): the control's own answer to its colour request;
// a non-null brush paints its background and the parent's colours are not asked for.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, [](CCmdTarget& target, WPARAM, LPARAM lParam) -> LRESULT { \
         const auto* request = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);                      \
         return reinterpret_cast<LRESULT>(                                                         \
             static_cast<ThisClass&>(target).CtlColor(request->pDC, request->nCtlType));           \
     }},
