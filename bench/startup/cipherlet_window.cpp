// cipherlet_window: the program's own start-up (app/open_application.h and
// app/startup.h: the backend, the icon, the title, Form1 and
// NeoForm, the message loop), reporting once the main form's first frame is
// presented. Like the program, it watches for a screen reader from the
// first turn of its loop (on Windows, answers a screen reader's first
// request).
// The loop runs due timers before painting, and showing the form paints
// and presents its first frame, so a timer due at once runs right after it.
#include "app/open_application.h"
#include "bench/startup/first_frame_report.h"
#include "forms/NeoWin/NeoWin.h"
#include "forms/rc4main/rc4main.h"
#ifdef CIPHERLET_ATK_BRIDGE
#include "platform/a11y_atk/assistive_technology_watch.h"
#endif
#ifdef CIPHERLET_WINDOWS_BRIDGE
#include "platform/a11y_windows/windows_accessibility.h"
#endif

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

int main()
{
    try {
        const std::unique_ptr<TApplication> application = app::OpenApplication({});
        TApplication& app = *application;
#ifdef CIPHERLET_ATK_BRIDGE
        const AssistiveTechnologyWatch screenReaders(app, AssistiveTechnologyWatch::DefaultModulePath());
#endif
#ifdef CIPHERLET_WINDOWS_BRIDGE
        const WindowsAccessibility screenReaders(app);
#endif
        app.Initialize();
        app.SetTitle("Cipherlet");
        app.CreateForm(Form1);
        app.CreateForm(NeoForm);
        app.SetTimer(std::chrono::milliseconds(0), [] { ReportFirstFrame(); });
        app.Run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cipherlet_window: %s\n", e.what());
        return 1;
    }
}
