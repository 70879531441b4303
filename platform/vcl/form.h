// TForm: a top-level window. The framework's model of it (bounds, window
// state, activation, focus, painting) is the authority; the backend's
// NativeWindow shows it and reports input and window-manager changes back
// through WindowEvents. The form is the host of the controls on it
// (ControlHost); their mouse and keyboard input goes through FormInput.
#pragma once

#include "platform/backend/backend.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/control_host.h"
#include "platform/vcl/form_input.h"
#include "platform/vcl/held_input.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/one_shot_timer.h"
#include "platform/vcl/win_control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct FormClass;
class THintWindow;
class FormPainter;
struct PropertyTable;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
inline constexpr NamedValue<TFormBorderStyle> kBorderStyleNames[] = {
    {"bsNone", bsNone},     {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
    {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
inline constexpr NamedValue<TWindowState> kWindowStateNames[] = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};

enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
    poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
inline constexpr NamedValue<TPosition> kPositionNames[] = {
    {"poDesigned", poDesigned},           {"poDefault", poDefault},
    {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
    {"poScreenCenter", poScreenCenter},   {"poDesktopCenter", poDesktopCenter},
    {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter}};

using TBorderIcons = std::uint8_t;
inline constexpr TBorderIcons biSystemMenu = 1 << 0;
inline constexpr TBorderIcons biMinimize = 1 << 1;
inline constexpr TBorderIcons biMaximize = 1 << 2;
inline constexpr TBorderIcons biHelp = 1 << 3;
inline constexpr NamedValue<TBorderIcons> kBorderIconNames[] = {
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp}};

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl, public ControlHost, private WindowEvents {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // The class description chain this form is read from; a form class
    // with a stored description overrides it.
    virtual const FormClass* Class() const { return nullptr; }
    // The properties a description may set on a form.
    static const PropertyTable& Properties();

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons) { borderIcons_ = icons; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool on) { oldCreateOrder_ = on; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }

    // The pictures the form's window shows as its icon, in one or more
    // sizes; while empty, the application's icon (TApplication::SetIcon).
    const std::vector<gfx::Bitmap>& Icon() const { return icon_; }
    void SetIcon(std::vector<gfx::Bitmap> images);
    // Gives the window the icon in effect now; the application calls it
    // when its icon changes.
    void UpdateWindowIcon();

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);

    // Moves and sizes the window; a size change first passes OnCanResize.
    void SetBounds(int left, int top, int width, int height) override;

    void Show();
    void Hide();
    void Close();
    bool Active() const override { return active_; }
    bool HasWindow() const { return window_ != nullptr; }
    // The form's window, for system calls that take an owner window and for
    // tests; null while the form has never been shown.
    NativeWindow* Handle() const override { return window_.get(); }
    // The application the form was made under (AppServices::Current() then).
    AppServices* Services() const override { return services_; }
    Clipboard* SystemClipboard() const override;

    TWinControl* ActiveControl() const override { return input_.State().active; }
    void SetActiveControl(TWinControl* control) override;
    // Moves the focus to the next (or previous) tab stop, wrapping around.
    void SelectNext(bool forward);

    // The form's window procedure. Overrides call the base first.
    virtual void WndProc(TMessage& message);
    void Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TCanResizeEvent OnCanResize;

    // A frame named by its caption.
    void DescribeAccessible(AccessibleDescription& d) const override;

    // The client area shows the form's colour wherever no control covers it.
    void Paint(gfx::Canvas& canvas) override;

    // Painting: damaged rectangles are collected and painted by UpdateNow.
    void InvalidateFormRect(const TRect& formRect) override;
    void UpdateNow() override;
    const gfx::Bitmap* Frame() const { return frame_.get(); }

    // The control that moves the window when dragged with the left button
    // (a caption); null for none. Where the system places windows itself
    // (Wayland), a left press on it starts the system's interactive move
    // and never reaches the control; elsewhere the control's own handlers
    // move the window. A maximised form does not move that way.
    void SetWindowMover(TControl* control) { input_.State().mover = control; }
    TControl* WindowMover() const { return input_.State().mover; }

    // The control the pointer is over and the one holding the mouse.
    TControl* HoverControl() const { return input_.State().hover; }
    TControl* CaptureControl() const override { return input_.State().capture; }
    void SetCaptureControl(TControl* control) { input_.SetCapture(control); }

    // The open pop-up (a menu): it gets the keyboard, and a press outside
    // it closes it without reaching anything else.
    TWinControl* Popup() const override { return input_.State().popup; }
    void SetPopup(TWinControl* popup) override { input_.State().popup = popup; }
    // The tooltip window, while a hint shows; null otherwise.
    const THintWindow* VisibleHint() const { return input_.VisibleHint(); }

    // Reads the form's stored descriptions, ancestor first. A form class
    // with construction steps of its own overrides this, calls the base
    // first and then runs them; they see every description's result.
    virtual void InitializeForm();
    // Runs the steps that follow construction: OnCreate. Called by whoever
    // creates the form once every constructor has run.
    void AfterConstruction();

    WindowEvents& Events() { return *this; }

protected:
    virtual bool CanResize(int& width, int& height);
    virtual void DoClose(TCloseAction& action);
    // A caption change reaches the window's title.
    void TextChanged() override;

private:
    // ControlHost
    TWinControl& Root() override { return *this; }
    TPoint ScreenOrigin() const override { return {Left(), Top()}; }
    TPoint DeviceOrigin() const override;
    void ControlRemoved(TControl& control) override;
    void ControlHidden(TControl& control) override;
    void CursorChanged(TControl& control) override;
    void HoldInputFor(const TControl& control) override;
    void InputMayGoOn(const TControl& control) override;

    // WindowEvents
    void WindowMouseDown(TPoint p, TMouseButton button, TShiftState shift, int clickCount) override;
    void WindowMouseMove(TPoint p, TShiftState shift) override;
    void WindowMouseUp(TPoint p, TMouseButton button, TShiftState shift) override;
    void WindowMouseLeave() override;
    void WindowKeyDown(TKey key, TShiftState shift) override;
    void WindowTextInput(const std::string& utf8) override;
    void WindowTextEditing(const std::string& utf8, int cursor, int targetLength) override;
    void WindowActivated(bool clicked) override;
    void WindowDeactivated() override;
    void WindowMovedBySystem(TPoint topLeft) override;
    void WindowResizedBySystem(int width, int height) override;
    void WindowMinimizedBySystem() override;
    void WindowRestoredBySystem() override;
    void WindowCloseRequested() override;
    void WindowExposed() override;
    void WindowScaleChanged(TPoint topLeft) override;
    bool WindowMovesFrom(TPoint p) override;

    // The size a resize to width x height may take: that one, unless the
    // size check refuses it, in which case the size stays.
    TPoint AllowedSize(int width, int height);
    // Changes the model's bounds; true when the size changed.
    bool ApplyBounds(int left, int top, int width, int height);
    // Device pixels per form pixel, and the window's place and frame in them.
    int Scale() const;
    TRect DeviceBounds() const;
    std::unique_ptr<gfx::Bitmap> NewFrame() const;
    // A point of the window, in device pixels, in the form's client pixels.
    TPoint ClientPoint(TPoint device) const;
    // Puts the window's top-left at a device point, which on a high-density
    // screen need not be the corner of a form pixel.
    void PlaceAtDevicePoint(TPoint device);
    void RememberNormalBounds();
    void SendSize(std::uintptr_t sizeType);
    // Notes what a restore returns to, marks the form minimised and sends
    // WM_SIZE; `minimizeWindow` also minimises the window (not when the
    // system already has).
    void BecomeMinimized(bool minimizeWindow);
    void CreateWindow();
    void PlaceOnFirstShow();
    void NotifyWindowCreated(TWinControl& control);
    // Tells the control, and assistive technologies, of a focus change.
    void ReportFocus(TWinControl& control, bool focused);
    // The window became active or stopped being so, `focused` holding the
    // focus: assistive technologies, then the focused control, then the
    // form's own event hear it.
    void ReportActivation(bool active, TWinControl* focused);
    // Paints the whole client area again and presents it.
    void RepaintAll();
    // Runs an event handler; an exception is reported, not propagated.
    template <typename F>
    void Guarded(F&& f);
    // Hands input from the window to the controls, or holds it while a
    // control waits (held_input.h): a press when a control waits
    // (`press`), anything once something is held.
    template <typename F>
    void Deliver(bool press, F&& input);
    // Replays the held input from the message loop's next turn, once
    // nothing waits: not from inside the control that ended its wait.
    void ReplayHeldInputSoon();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    bool oldCreateOrder_ = false;
    int pixelsPerInch_ = 96;
    TWindowState windowState_ = wsNormal;
    TRect normalBounds_;        // bounds to restore from maximised
    // Where the window's top-left lies beyond its form pixel's corner, in
    // device pixels (0 to scale - 1): a window the system or the centring
    // put at any device pixel stays there. With normalBounds_, the one to
    // restore.
    TPoint deviceOffset_;
    TPoint normalOffset_;
    TWindowState restoreState_ = wsNormal;  // state to return to from minimised
    bool placed_ = false;       // the first-show placement has happened
    bool active_ = false;
    bool everActivated_ = false;

    AppServices* services_;
    FormInput input_;
    HeldInput heldInput_;
    OneShotTimer replayTimer_;
    std::vector<gfx::Bitmap> icon_;
    std::unique_ptr<NativeWindow> window_;
    std::unique_ptr<gfx::Bitmap> frame_;
    std::unique_ptr<FormPainter> painter_;
    TRect damage_;
};

// Reads one description text into `form` as if it were stored for
// `formClass` (used by tests and tools), then finishes loading; see
// form_reader.h.
void ReadDescriptionText(TForm& form, const FormClass& formClass, std::string_view text);
