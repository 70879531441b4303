// gtk_window: the window a user might pick instead of Cipherlet's, in
// GTK 3: 415 x 322 with an entry, a label and a button. Reports once its
// first frame has been painted (after the first "draw", at the frame
// clock's after-paint). Exits when its window is closed.
#include "bench/startup/first_frame_report.h"

#include <gtk/gtk.h>

namespace {

bool drawn = false;

gboolean OnDraw(GtkWidget*, cairo_t*, gpointer)
{
    drawn = true;
    return FALSE;
}

void OnAfterPaint(GdkFrameClock* clock, gpointer)
{
    if (!drawn)
        return;
    gdk_display_flush(gdk_display_get_default());
    ReportFirstFrame();
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(OnAfterPaint), nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "gtk window");
    gtk_window_set_default_size(GTK_WINDOW(window), 415, 322);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(box), 16);
    gtk_box_pack_start(GTK_BOX(box), gtk_entry_new(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new("明文数据 plaintext"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_button_new_with_label("RC4加密"), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);

    g_signal_connect_after(window, "draw", G_CALLBACK(OnDraw), nullptr);
    gtk_widget_show_all(window);
    g_signal_connect(gtk_widget_get_frame_clock(window), "after-paint", G_CALLBACK(OnAfterPaint), nullptr);
    gtk_main();
    return 0;
}
