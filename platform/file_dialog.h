// The desktop's file-open dialog.
#pragma once

#include "platform/cstring.h"
#include "platform/windows_types.h"

class CWnd;

constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

class CFileDialog {
public:
    // filter: "description|patterns|...||"; the first pair is selected when the dialog opens.
    // A default extension is not supported: names are taken as typed.
    CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY, LPCSTR filter = nullptr, CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK once a file is chosen (with OFN_FILEMUSTEXIST: an existing file; the dialog stays
    // open on any other name), IDCANCEL otherwise.
    int DoModal();
    // The chosen file's full path.
    CString GetPathName() const { return m_pathName; }

private:
    friend int RunGtkFileDialog(CFileDialog& dialog, HWND owner);

    BOOL m_bOpenFileDialog;
    CString m_fileName;
    DWORD m_dwFlags;
    CString m_filter;
    CWnd* m_pParentWnd;
    CString m_pathName;
};
