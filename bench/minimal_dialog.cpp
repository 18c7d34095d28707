// The least a GTK 3 program does to show a dialog like the settings dialog: GTK started, one
// dialog with its buttons, a path field and a button row, shown and run.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* dialog = gtk_dialog_new_with_buttons("Velmora", nullptr, GTK_DIALOG_MODAL, "OK",
                                                    GTK_RESPONSE_OK, "キャンセル",
                                                    GTK_RESPONSE_CANCEL, nullptr);
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_add(GTK_CONTAINER(area), gtk_button_new_with_label("バージョン情報"));
    gtk_container_add(GTK_CONTAINER(area), gtk_button_new_with_label("選択"));
    GtkWidget* path = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(path), "/home/user/Pictures/sunset.jpg");
    gtk_container_add(GTK_CONTAINER(area), path);
    gtk_widget_show_all(dialog);
    gtk_dialog_run(GTK_DIALOG(dialog));
    return 0;
}
