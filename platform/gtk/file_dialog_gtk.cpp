/*
 * Runs GTK's file chooser for a CFileDialog request and writes the chosen path back into that
 * request. RunGtkFileDialog starts GTK, turns the request's filter string into chooser filters and
 * then runs the chooser again and again until the user cancels or gives an acceptable path. The
 * path is stored only when the result is IDOK; on IDCANCEL the request is left as it was.
 */
#include <memory>
#include <vector>

#include <gtk/gtk.h>

#include "platform/file_dialog.h"
#include "platform/file_filter.h"
#include "platform/gtk/framework_gtk.h"
#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"
#include "platform/gtk/window_registry.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kOpenTitle = N_("開く");
// TRANSLATORS: "_" marks the letter that, with Alt, presses the button.
constexpr const char* kOpenButton = N_("開く(_O)");
constexpr const char* kCancelButton = N_("キャンセル(_C)");
constexpr const char* kNotFound = N_("ファイルが見つかりません。\nファイル名を確認してください。");

struct GFree {
    void operator()(char* text) const { g_free(text); }
};

// GTK calls this for the files it is about to list. The framework does the matching, so its own
// pattern rules apply rather than GTK's, and a file without a display name is left out.
gboolean MatchesName(const GtkFileFilterInfo* info, gpointer data) {
    const auto* filter = static_cast<const FileFilter*>(data);
    return info->display_name && Framework().matchesFileFilter(*filter, info->display_name);
}

void AddFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const FileFilter& filter : filters) {
        GtkFileFilter* gtkFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtkFilter, filter.description.c_str());
        // MatchesName gets this element's address back as its data, so the vector must not change
        // while the chooser exists. The const is cast away only to fit gpointer, and the null
        // notify means that GTK frees nothing.
        gtk_file_filter_add_custom(gtkFilter, GTK_FILE_FILTER_DISPLAY_NAME, MatchesName,
                                   const_cast<FileFilter*>(&filter), nullptr);
        gtk_file_chooser_add_filter(chooser, gtkFilter);
    }
}

void ShowNotFound(GtkWindow* chooser, const char* path) {
    // The path is an argument and not part of the format, so a % in a file name is shown as it is.
    GtkWidget* box = gtk_message_dialog_new(chooser, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                            GTK_BUTTONS_OK, "%s\n%s", path, Translate(kNotFound));
    gtk_window_set_title(GTK_WINDOW(box), Translate(kOpenTitle));
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}
}  // namespace

int RunGtkFileDialog(CFileDialog& request, HWND owner) {
    if (!EnsureGtk()) {
        return IDCANCEL;
    }
    // The filters outlive the chooser that points at them.
    const std::vector<FileFilter> filters = Framework().parseFileFilter(request.m_filter.c_str());
    GtkWindow* parent = GtkWindowForHandle(owner);
    const GtkFileChooserAction action =
        request.m_bOpenFileDialog ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(Translate(kOpenTitle), parent, action,
                                                    Translate(kCancelButton), GTK_RESPONSE_CANCEL,
                                                    Translate(kOpenButton), GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, filters);
    if (!request.m_fileName.empty()) {
        gtk_file_chooser_set_current_name(chooser, request.m_fileName.c_str());
    }

    // Cancel, Escape and closing the window all give a response other than ACCEPT, which ends the
    // loop with this value.
    int result = IDCANCEL;
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        std::unique_ptr<char, GFree> path(gtk_file_chooser_get_filename(chooser));
        if (!path) {
            // No local path came with the answer, so the chooser runs again rather than returning
            // IDOK without a file.
            continue;
        }
        // The chooser takes a typed name that names nothing; such a name is refused here.
        if ((request.m_dwFlags & OFN_FILEMUSTEXIST) && !g_file_test(path.get(), G_FILE_TEST_IS_REGULAR)) {
            // The test is false for a folder too, so a path to one is refused like a missing file.
            // The chooser stays open behind the box.
            ShowNotFound(GTK_WINDOW(dialog), path.get());
            continue;
        }
        request.m_pathName = path.get();
        result = IDOK;
        break;
    }
    gtk_widget_destroy(dialog);
    DrainGtkEvents();
    return result;
}
