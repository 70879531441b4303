#include "platform/vcl/form.h"

#include "platform/core/scaling.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/text/encoding.h"
#include "platform/vcl/accessibility_reports.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/form_painter.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/property_setters.h"
#include "platform/vcl/tab_order.h"

#include <algorithm>

TForm::TForm(TComponent* owner) : TWinControl(owner), services_(AppServices::Current()), input_(*this, *this)
{
    SetHost(this);
    SetVisible(false);
    SetParentFont(false);
}

TForm::~TForm()
{
    // From here on the form is no host: its controls, destroyed after it,
    // report to nobody.
    SetHost(nullptr);
    replayTimer_.Stop();
    // The native window goes before the controls it reports to.
    window_.reset();
}

Clipboard* TForm::SystemClipboard() const
{
    return services_ ? &services_->GetBackend().SystemClipboard() : nullptr;
}

void TForm::InitializeForm()
{
    if (const FormClass* formClass = Class())
        ReadStoredDescriptions(*this, *formClass, Properties());
}

void ReadDescriptionText(TForm& form, const FormClass& formClass, std::string_view text)
{
    ReadDescriptionText(form, formClass, TForm::Properties(), text);
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

template <typename F>
void TForm::Guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        if (services_)
            services_->HandleException();
    }
}

// ---- bounds and window state -------------------------------------------

bool TForm::CanResize(int& width, int& height)
{
    bool resize = true;
    if (OnCanResize)
        OnCanResize(this, width, height, resize);
    return resize;
}

TPoint TForm::AllowedSize(int width, int height)
{
    if (!CanResize(width, height))
        return {Width(), Height()};  // a refused size keeps the size
    return {width, height};
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    if ((width != Width() || height != Height()) && !Loading()) {
        // A refused size keeps the size; a requested move still happens.
        const TPoint size = AllowedSize(width, height);
        width = size.x;
        height = size.y;
    }
    if (ApplyBounds(left, top, width, height))
        SendSize(windowState_ == wsMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

void TForm::ReportFocus(TWinControl& control, bool focused)
{
    control.FocusChanged(focused);
    // Only the focus of the active window is the keyboard's.
    if (AccessibilityReports* reports = ListeningReports(); reports && active_)
        reports->FocusChanged(control, focused);
}

void TForm::ReportActivation(bool active, TWinControl* focused)
{
    if (AccessibilityReports* reports = ListeningReports())
        reports->WindowActivated(*this, active);
    if (focused)
        ReportFocus(*focused, active);
    if (const TNotifyEvent& event = active ? OnActivate : OnDeactivate)
        event(this);
}

void TForm::DescribeAccessible(AccessibleDescription& d) const
{
    d.role = a11y::Role::Frame;
    d.name = Caption();
}

TPoint TForm::DeviceOrigin() const
{
    const TRect r = DeviceBounds();
    return {r.Left, r.Top};
}

int TForm::Scale() const
{
    return services_ ? services_->Scale() : 1;
}

TRect TForm::DeviceBounds() const
{
    return scaling::ToDevice(BoundsRect(), Scale()).Offset(deviceOffset_.x, deviceOffset_.y);
}

std::unique_ptr<gfx::Bitmap> TForm::NewFrame() const
{
    return std::make_unique<gfx::Bitmap>(std::max(Width(), 0) * Scale(), std::max(Height(), 0) * Scale());
}

TPoint TForm::ClientPoint(TPoint device) const
{
    // Measured from the form pixel the window's corner lies in, as the
    // screen's form pixels are: a client point plus the form's place is the
    // pointer's place on the screen, so drags follow the pointer exactly.
    return scaling::ToForms({device.x + deviceOffset_.x, device.y + deviceOffset_.y}, Scale());
}

void TForm::PlaceAtDevicePoint(TPoint device)
{
    const int scale = Scale();
    const TPoint at = scaling::ToForms(device, scale);
    deviceOffset_ = {device.x - at.x * scale, device.y - at.y * scale};
    ApplyBounds(at.x, at.y, Width(), Height());
}

void TForm::RememberNormalBounds()
{
    normalBounds_ = BoundsRect();
    normalOffset_ = deviceOffset_;
}

bool TForm::ApplyBounds(int left, int top, int width, int height)
{
    const bool sizeChanged = width != Width() || height != Height();
    TControl::SetBounds(left, top, width, height);
    if (sizeChanged && frame_) {
        frame_ = NewFrame();
        damage_ = ClientRect();
    }
    if (window_)
        window_->SetBounds(DeviceBounds());
    if (sizeChanged && frame_)
        UpdateNow();
    return sizeChanged;
}

void TForm::SendSize(std::uintptr_t sizeType)
{
    if (Loading())
        return;
    Perform(WM_SIZE, sizeType, MakeLParam(Width(), Height()));
}

void TForm::BecomeMinimized(bool minimizeWindow)
{
    if (windowState_ == wsNormal)
        RememberNormalBounds();
    restoreState_ = windowState_;
    windowState_ = wsMinimized;
    if (minimizeWindow)
        window_->Minimize();
    SendSize(SIZE_MINIMIZED);
}

void TForm::SetWindowState(TWindowState state)
{
    if (state == windowState_)
        return;
    if (!window_) {
        windowState_ = state;  // applied when the form is shown
        return;
    }
    const TWindowState old = windowState_;
    switch (state) {
    case wsMaximized: {
        if (old == wsNormal)
            RememberNormalBounds();
        if (old == wsMinimized)
            window_->Restore();
        windowState_ = wsMaximized;
        // The work area's form pixels lie wholly inside it from its corner.
        deviceOffset_ = {};
        const TRect area = services_->WorkArea();
        const TPoint size = AllowedSize(area.Width(), area.Height());
        ApplyBounds(area.Left, area.Top, size.x, size.y);
        SendSize(SIZE_MAXIMIZED);
        break;
    }
    case wsNormal:
        windowState_ = wsNormal;
        if (old == wsMinimized)
            window_->Restore();
        if (old == wsMaximized || (old == wsMinimized && restoreState_ == wsMaximized)) {
            const TPoint size = AllowedSize(normalBounds_.Width(), normalBounds_.Height());
            deviceOffset_ = normalOffset_;
            ApplyBounds(normalBounds_.Left, normalBounds_.Top, size.x, size.y);
        }
        SendSize(SIZE_RESTORED);
        break;
    case wsMinimized:
        BecomeMinimized(true);
        break;
    }
}

void TForm::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
}

void TForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        windowState_ = message.WParam == SIZE_MINIMIZED   ? wsMinimized
                       : message.WParam == SIZE_MAXIMIZED ? wsMaximized
                                                          : wsNormal;
        Realign();
        break;
    case WM_ACTIVATE: {
        const auto state = message.WParam & 0xFFFF;
        const bool wasActive = active_;
        active_ = state != WA_INACTIVE;
        TWinControl* focused = ActiveControl();
        if (active_) {
            if (!everActivated_) {
                everActivated_ = true;
                if (!focused)
                    SelectNext(true);
                focused = ActiveControl();
            }
            if (!wasActive)
                ReportActivation(true, focused);
        } else if (wasActive) {
            ReportActivation(false, focused);
        }
        break;
    }
    default:
        break;
    }
}

// ---- showing, hiding, closing -------------------------------------------

void TForm::PlaceOnFirstShow()
{
    if (placed_)
        return;
    placed_ = true;
    AppServices& services = *services_;
    // The first window fixes the scale: one at which it fits the work area.
    services.GetBackend().FitScaleToFirstWindow(Width(), Height());
    // Centred in device pixels: on a high-density screen the window's
    // device size is what has to sit in the middle.
    const Backend& backend = services.GetBackend();
    TRect area;
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        area = backend.ScreenRect();
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        if (TForm* main = services.MainForm(); main && main != this && main->HasWindow()) {
            area = main->DeviceBounds();
            break;
        }
        area = backend.ScreenRect();
        break;
    default:
        return;
    }
    const int scale = Scale();
    PlaceAtDevicePoint({area.Left + (area.Width() - Width() * scale) / 2,
                        area.Top + (area.Height() - Height() * scale) / 2});
}

void TForm::NotifyWindowCreated(TWinControl& control)
{
    // Each windowed control learns its size once when its window appears.
    for (TWinControl* child : control.TabList()) {
        if (child->OnResize)
            child->OnResize(child);
        NotifyWindowCreated(*child);
    }
}

void TForm::CreateWindow()
{
    if (window_)
        return;
    frame_ = NewFrame();
    if (!painter_)
        painter_ = std::make_unique<FormPainter>(*this);
    window_ = services_->GetBackend().CreateNativeWindow(*this, DeviceBounds(), AnsiToUtf8(Caption()));
    UpdateWindowIcon();
    NotifyWindowCreated(*this);
    damage_ = ClientRect();
}

void TForm::SetIcon(std::vector<gfx::Bitmap> images)
{
    icon_ = std::move(images);
    UpdateWindowIcon();
}

void TForm::UpdateWindowIcon()
{
    if (!window_)
        return;
    window_->SetIcon(icon_.empty() && services_ ? services_->Icon() : icon_);
}

void TForm::TextChanged()
{
    TWinControl::TextChanged();
    if (window_)
        window_->SetTitle(AnsiToUtf8(Caption()));
}

void TForm::Show()
{
    if (Visible() && window_) {
        window_->Show(true);
        return;
    }
    PlaceOnFirstShow();
    CreateWindow();
    TControl::SetVisible(true);
    if (OnShow)
        OnShow(this);
    const TWindowState wanted = windowState_;
    if (wanted == wsMaximized) {
        windowState_ = wsNormal;
        SetWindowState(wsMaximized);
    }
    UpdateNow();
    window_->Show(wanted != wsMinimized);
    if (wanted == wsMinimized) {
        // Already marked minimised: only the window follows.
        window_->Minimize();
        SendSize(SIZE_MINIMIZED);
    }
}

void TForm::Hide()
{
    if (!Visible())
        return;
    SetCaptureControl(nullptr);
    TControl::SetVisible(false);
    if (window_)
        window_->Hide();
    if (OnHide)
        OnHide(this);
}

void TForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (services_ && services_->MainForm() == this) {
        Hide();
        services_->Terminate();
        return;
    }
    if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Hide();
}

// ---- focus and the controls' reports ------------------------------------

void TForm::SetActiveControl(TWinControl* control)
{
    TWinControl*& active = input_.State().active;
    if (control == active)
        return;
    TWinControl* old = active;
    active = control;
    if (old)
        ReportFocus(*old, false);
    if (control)
        ReportFocus(*control, true);
}

void TForm::SelectNext(bool forward)
{
    if (TWinControl* next = NextTabStop(*this, ActiveControl(), forward))
        SetActiveControl(next);
}

void TForm::ControlRemoved(TControl& control)
{
    input_.ControlRemoved(control);
    heldInput_.Forget(control);
    ReplayHeldInputSoon();
}

void TForm::ControlHidden(TControl& control)
{
    // Hiding a control (or a parent of it) takes away the mouse and focus.
    if (TWinControl* lostFocus = input_.ControlHidden(control))
        ReportFocus(*lostFocus, false);
}

void TForm::CursorChanged(TControl& control)
{
    input_.CursorChanged(control);
}

void TForm::HoldInputFor(const TControl& control)
{
    heldInput_.Wait(control);
}

void TForm::InputMayGoOn(const TControl& control)
{
    heldInput_.Done(control);
    ReplayHeldInputSoon();
}

void TForm::ReplayHeldInputSoon()
{
    if (replayTimer_.Pending() || heldInput_.Waiting() || !heldInput_.Holding() || !services_)
        return;
    replayTimer_.Start(*services_, std::chrono::milliseconds(0), [this] { heldInput_.Replay(); });
}

// ---- painting -------------------------------------------------------------

void TForm::Paint(gfx::Canvas& canvas)
{
    canvas.FillRect(ClientRect(), Color());
}

void TForm::InvalidateFormRect(const TRect& formRect)
{
    if (!frame_)
        return;
    damage_ = damage_.Union(formRect.Intersect(ClientRect()));
}

void TForm::UpdateNow()
{
    if (!frame_ || !window_ || damage_.IsEmpty())
        return;
    const TRect rect = damage_;
    damage_ = {};
    painter_->Paint(*frame_, rect, Scale());
    window_->Present(*frame_, {scaling::ToDevice(rect, Scale())});
}

void TForm::RepaintAll()
{
    damage_ = ClientRect();
    UpdateNow();
}

// ---- input from the window ------------------------------------------------

// The window reports points in device pixels; the controls take them in
// the form's.

template <typename F>
void TForm::Deliver(bool press, F&& input)
{
    if ((press && heldInput_.Waiting()) || heldInput_.Holding())
        heldInput_.Hold([this, input = std::forward<F>(input)] { Guarded(input); });
    else
        Guarded(input);
}

void TForm::WindowMouseDown(TPoint device, TMouseButton button, TShiftState shift, int clickCount)
{
    const TPoint p = ClientPoint(device);
    Deliver(true, [=, this] { input_.MouseDown(p, button, shift, clickCount); });
}

void TForm::WindowMouseMove(TPoint device, TShiftState shift)
{
    const TPoint p = ClientPoint(device);
    Deliver(false, [=, this] { input_.MouseMove(p, shift); });
}

void TForm::WindowMouseUp(TPoint device, TMouseButton button, TShiftState shift)
{
    const TPoint p = ClientPoint(device);
    Deliver(false, [=, this] { input_.MouseUp(p, button, shift); });
}

void TForm::WindowMouseLeave()
{
    Deliver(false, [this] { input_.MouseLeave(); });
}

void TForm::WindowKeyDown(TKey key, TShiftState shift)
{
    // Escape gives a paste up at once, rather than waiting behind it.
    if (key == VK_ESCAPE && shift == 0 && heldInput_.Waiting()) {
        Guarded([&] { input_.KeyDown(key, shift); });
        return;
    }
    Deliver(false, [=, this] { input_.KeyDown(key, shift); });
}

void TForm::WindowTextInput(const std::string& utf8)
{
    Deliver(false, [=, this] { input_.TextInput(utf8); });
}

void TForm::WindowTextEditing(const std::string& utf8, int cursor, int targetLength)
{
    Deliver(false, [=, this] { input_.TextEditing(utf8, cursor, targetLength); });
}

void TForm::WindowActivated(bool clicked)
{
    Guarded([&] { Perform(WM_ACTIVATE, clicked ? WA_CLICKACTIVE : WA_ACTIVE, 0); });
}

void TForm::WindowDeactivated()
{
    Guarded([&] {
        input_.Deactivated();
        Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    });
}

void TForm::WindowMovedBySystem(TPoint topLeft)
{
    // Where the system put it, to the device pixel: the form's place is the
    // form pixel there, and the window stays where it is.
    Guarded([&] { PlaceAtDevicePoint(topLeft); });
}

void TForm::WindowResizedBySystem(int deviceWidth, int deviceHeight)
{
    Guarded([&] {
        const int scale = Scale();
        const int width = deviceWidth / scale;
        const int height = deviceHeight / scale;
        SetBounds(Left(), Top(), width, height);
        // The size check, or a size that is not a whole number of form
        // pixels, changed the request; put the window right.
        if ((width * scale != deviceWidth || height * scale != deviceHeight || width != Width() ||
             height != Height()) &&
            window_)
            window_->SetBounds(DeviceBounds());
    });
}

void TForm::WindowMinimizedBySystem()
{
    Guarded([&] {
        if (windowState_ != wsMinimized)
            BecomeMinimized(false);
    });
}

void TForm::WindowRestoredBySystem()
{
    Guarded([&] {
        if (windowState_ != wsMinimized)
            return;
        windowState_ = restoreState_;
        SendSize(restoreState_ == wsMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        RepaintAll();
    });
}

void TForm::WindowCloseRequested()
{
    Guarded([&] { Close(); });
}

void TForm::WindowExposed()
{
    RepaintAll();
}

void TForm::WindowScaleChanged(TPoint topLeft)
{
    // The form keeps its size in its own pixels; the window takes the new
    // device size from where it is now, and everything is drawn again at
    // the new scale (fonts and pictures pick their versions for it).
    Guarded([&] {
        if (frame_)
            frame_ = NewFrame();
        // A corner offset of the old scale may not fit in a pixel of the new.
        normalOffset_ = {};
        if (windowState_ == wsMaximized) {
            // Still fills the work area, now counted in the new scale's pixels.
            deviceOffset_ = {};
            const TRect area = services_->WorkArea();
            const TPoint size = AllowedSize(area.Width(), area.Height());
            if (ApplyBounds(area.Left, area.Top, size.x, size.y))
                SendSize(SIZE_MAXIMIZED);
        } else if (windowState_ == wsMinimized) {
            // Where the system keeps a minimised window says nothing of the
            // place it returns to.
            deviceOffset_ = {};
            ApplyBounds(Left(), Top(), Width(), Height());
        } else {
            PlaceAtDevicePoint(topLeft);
        }
        RepaintAll();
    });
}

bool TForm::WindowMovesFrom(TPoint device)
{
    // A maximised window does not move.
    return windowState_ == wsNormal && input_.PressMovesWindow(ClientPoint(device));
}

const PropertyTable& TForm::Properties()
{
    static const PropertyTable table = [] {
        PropertyTable t{"TForm", &TWinControl::Properties(), {}};
        auto& s = t.setters;
        s["BorderStyle"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) {
            f.SetBorderStyle(EnumValue<TFormBorderStyle>(v, kBorderStyleNames));
        });
        s["BorderIcons"] =
            On<TForm>([](TForm& f, const DfmValue& v, auto&) { f.SetBorderIcons(SetValue<TBorderIcons>(v, kBorderIconNames)); });
        s["Position"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) { f.SetPosition(EnumValue<TPosition>(v, kPositionNames)); });
        s["WindowState"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) {
            f.SetWindowState(EnumValue<TWindowState>(v, kWindowStateNames));
        });
        s["OldCreateOrder"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) { f.SetOldCreateOrder(BoolValue(v)); });
        s["PixelsPerInch"] = On<TForm>([](TForm& f, const DfmValue& v, auto&) { f.SetPixelsPerInch(IntegerValue(v)); });
        s["TextHeight"] = On<TForm>([](TForm&, const DfmValue& v, auto&) { IntegerValue(v); });
        AddEventProperties(t, {EVENT_PROPERTY(TForm, OnCreate), EVENT_PROPERTY(TForm, OnShow),
                                EVENT_PROPERTY(TForm, OnHide), EVENT_PROPERTY(TForm, OnResize),
                                EVENT_PROPERTY(TForm, OnActivate), EVENT_PROPERTY(TForm, OnDeactivate),
                                EVENT_PROPERTY(TForm, OnClose), EVENT_PROPERTY(TForm, OnCanResize)});
        return t;
    }();
    return table;
}
