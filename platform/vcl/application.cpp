#include "platform/vcl/application.h"

#include "platform/graphics/font_engine.h"
#include "platform/text/encoding.h"

#include <algorithm>

TApplication* Application = nullptr;

TApplication::TApplication(std::unique_ptr<Backend> backend, std::unique_ptr<gfx::FirstFrameCache> firstFrame)
    : TComponent(nullptr), backend_(std::move(backend)), firstFrame_(std::move(firstFrame))
{
    pictures_.KeepIn(firstFrame_.get());
    Application = this;
    SetCurrent(this);
}

TApplication::~TApplication()
{
    // Forms go first (newest first), while the backend and fonts still exist.
    while (ComponentCount() > 0)
        Release(Components(ComponentCount() - 1)).reset();
    mainForm_ = nullptr;
    accessibility_.reset();
    if (Application == this) {
        Application = nullptr;
        SetCurrent(nullptr);
    }
}

gfx::FontEngine& TApplication::Fonts()
{
    if (!fonts_) {
        fonts_ = std::make_unique<gfx::FontEngine>();
        fonts_->KeepIn(firstFrame_.get());
    }
    return *fonts_;
}

void TApplication::SetIcon(std::vector<gfx::Bitmap> images)
{
    icon_ = std::move(images);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(Components(i)))
            form->UpdateWindowIcon();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    switch (backend_->ShowCommand()) {
    case SW_SHOWMAXIMIZED:
        mainForm_->SetWindowState(wsMaximized);
        mainForm_->Show();
        break;
    case SW_SHOWMINNOACTIVE:
        // The form is marked minimised and the application minimised; the
        // window appears when the user restores it.
        mainForm_->SetWindowState(wsMinimized);
        mainForm_->Show();
        Minimize();
        break;
    default:
        mainForm_->Show();
        break;
    }
    // Showing painted the first frame.
    if (firstFrame_) {
        gfx::SaveFirstFrameCache(*firstFrame_);
        firstFrame_->Finish();
    }
    while (!terminated_) {
        const auto deadline = RunDueTimers();
        if (terminated_)
            break;
        PaintForms();
        if (!backend_->ProcessEvents(deadline))
            break;  // no more input can come (a test script ran out)
    }
}

void TApplication::PaintForms()
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(Components(i)))
            form->UpdateNow();
}

void TApplication::Terminate()
{
    terminated_ = true;
    backend_->Wake();
}

void TApplication::ShowException(const Exception& e)
{
    AnsiString text = e.Message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    backend_->ShowMessageBox(AnsiToUtf8(title_), AnsiToUtf8(text), MessageBoxIcon::Error);
}

void TApplication::HandleException()
{
    try {
        throw;
    } catch (const Exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(""));
    }
}

void TApplication::Minimize()
{
    if (!backend_->ApplicationMinimized())
        backend_->MinimizeAll();
}

TApplication::TimerId TApplication::SetTimer(std::chrono::milliseconds delay, std::function<void()> callback)
{
    const TimerId id = nextTimerId_++;
    timers_.push_back({id, backend_->Now() + delay, std::move(callback)});
    return id;
}

void TApplication::KillTimer(TimerId id)
{
    std::erase_if(timers_, [&](const Timer& t) { return t.id == id; });
}

std::optional<std::chrono::steady_clock::time_point> TApplication::RunDueTimers()
{
    const auto now = backend_->Now();
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (Timer& t : due) {
        try {
            t.callback();
        } catch (...) {
            HandleException();
        }
    }
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const Timer& t : timers_)
        if (!next || t.due < *next)
            next = t.due;
    return next;
}
