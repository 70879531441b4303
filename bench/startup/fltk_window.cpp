// fltk_window: the same window in FLTK 1.3: 415 x 322, centred, with an
// input field, a label and a button. Reports once its first frame is on the
// server: after the window's first flush (FLTK draws into its back buffer
// and copies it to the window there) and an XSync, as SDL's presenting ends
// with one. Exits when its window is closed.
#include "bench/startup/first_frame_report.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/x.H>

namespace {

class ReportingWindow final : public Fl_Double_Window {
public:
    ReportingWindow(int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h, "fltk window") {}

    void flush() override
    {
        Fl_Double_Window::flush();
        if (!reported_) {
            reported_ = true;
            XSync(fl_display, False);
            ReportFirstFrame();
        }
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kWidth = 415;
    constexpr int kHeight = 322;
    fl_open_display();
    ReportingWindow window((Fl::w() - kWidth) / 2, (Fl::h() - kHeight) / 2, kWidth, kHeight);
    Fl_Input input(16, 16, kWidth - 32, 24);
    input.value("Keltmere");
    Fl_Box label(16, 48, kWidth - 32, 24, "明文数据 plaintext");
    Fl_Button button(16, 80, 120, 28, "RC4加密");
    window.end();
    window.show(argc, argv);
    return Fl::run();
}
