// TApplication: the one application object. It owns the backend and the
// forms, runs the message loop and reports exceptions that escape event
// handlers. `Application` points at it while it exists; the framework's
// lower files see it as their AppServices.
#pragma once

#include "platform/backend/backend.h"
#include "platform/graphics/first_frame_cache.h"
#include "platform/text/exception.h"
#include "platform/vcl/accessibility_reports.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/component.h"
#include "platform/vcl/form.h"
#include "platform/vcl/picture_cache.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TApplication : public TComponent, public AppServices {
public:
    // With `firstFrame`, the first frame's pictures and glyphs come from
    // what an earlier run kept where they can, and what the first frame
    // needed beyond that is kept for the next run once it is shown.
    explicit TApplication(std::unique_ptr<Backend> backend,
                          std::unique_ptr<gfx::FirstFrameCache> firstFrame = nullptr);
    ~TApplication() override;

    void Initialize() {}

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }

    TForm* MainForm() const override { return mainForm_; }

    // The icon of every form's window that has none of its own, in one or
    // more sizes.
    const std::vector<gfx::Bitmap>& Icon() const override { return icon_; }
    PictureCache& Pictures() override { return pictures_; }
    void SetIcon(std::vector<gfx::Bitmap> images);

    // Creates a form of class T owned by the application. `reference` is
    // set before the form's construction steps run and back to null if they
    // fail (the failure is passed on). The first form becomes MainForm.
    template <typename T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>(this);
        reference = form.get();
        try {
            // Called through TForm, whose InitializeForm is public: a form
            // class may keep its override protected.
            static_cast<TForm&>(*form).InitializeForm();
            form->AfterConstruction();
        } catch (...) {
            reference = nullptr;
            throw;
        }
        TForm* raw = Adopt(std::move(form));
        if (!mainForm_)
            mainForm_ = raw;
    }

    // Shows the main form and handles messages until Terminate.
    void Run();
    void Terminate() override;
    bool Terminated() const { return terminated_; }

    // A message box with the exception's message, a full stop appended when
    // the message does not already end in one (or a character before it),
    // the title as caption and the error icon.
    void ShowException(const Exception& e);
    // Reports the exception being handled; call only inside a catch block.
    // An Exception shows its message; anything else shows as an Exception
    // without text, as the classic start-up code reports it.
    void HandleException() override;

    void Minimize();

    // What takes the framework's reports for assistive technologies: the
    // accessibility tree, handed over when a bridge starts
    // (StartAccessibility in platform/a11y_tree); it goes after the forms.
    void SetAccessibility(std::unique_ptr<AccessibilityReports> reports) { accessibility_ = std::move(reports); }
    AccessibilityReports* Accessibility() override { return accessibility_.get(); }

    Backend& GetBackend() override { return *backend_; }
    gfx::FontEngine& Fonts() override;

    // One-shot timers run by the message loop.
    TimerId SetTimer(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void KillTimer(TimerId id) override;
    // Runs the timers that are due; returns when the next one is due.
    std::optional<std::chrono::steady_clock::time_point> RunDueTimers();

private:
    // Paints what input and timers invalidated, before the loop waits.
    void PaintForms();

    struct Timer {
        TimerId id;
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<gfx::FirstFrameCache> firstFrame_;  // outlives the fonts and pictures that use it
    std::unique_ptr<gfx::FontEngine> fonts_;
    PictureCache pictures_;
    AnsiString title_;
    std::vector<gfx::Bitmap> icon_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::vector<Timer> timers_;
    TimerId nextTimerId_ = 1;
    std::unique_ptr<AccessibilityReports> accessibility_;
};

// The application object, while one exists.
extern TApplication* Application;
