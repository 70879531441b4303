// TForm: a top-level window. The framework's model of it (bounds, window
// state, activation, focus, painting) is the authority; the backend's
// NativeWindow shows it and reports input and window-manager changes back
// through WindowEvents.
#pragma once

#include "platform/backend/backend.h"
#include "platform/graphics/bitmap.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/win_control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct FormClass;
class THintWindow;
class FormPainter;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
    poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};

using TBorderIcons = std::uint8_t;
inline constexpr TBorderIcons biSystemMenu = 1 << 0;
inline constexpr TBorderIcons biMinimize = 1 << 1;
inline constexpr TBorderIcons biMaximize = 1 << 2;
inline constexpr TBorderIcons biHelp = 1 << 3;

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl, private WindowEvents {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // The class description chain this form is read from; a form class
    // with a stored description overrides it.
    virtual const FormClass* Class() const { return nullptr; }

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
    bool Active() const { return active_; }
    bool HasWindow() const { return window_ != nullptr; }
    NativeWindow* Window() const { return window_.get(); }
    // The form's window, for system calls that take an owner window; null
    // while the form has never been shown.
    NativeWindow* Handle() const { return window_.get(); }

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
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

    // The client area shows the form's colour wherever no control covers it.
    void Paint(gfx::Canvas& canvas) override;

    // Painting: damaged rectangles are collected and painted by UpdateNow.
    void InvalidateFormRect(const TRect& formRect);
    void UpdateNow();
    const gfx::Bitmap* Frame() const { return frame_.get(); }

    // Bookkeeping the controls report.
    void ControlDestroying(TControl* control);
    void ControlHidden(TControl* control);
    void CursorChanged(TControl* control);

    // The control the pointer is over and the one holding the mouse.
    TControl* HoverControl() const { return hover_; }
    TControl* CaptureControl() const { return capture_; }
    void SetCaptureControl(TControl* control);

    // The open pop-up (a menu): it gets the keyboard, and a press outside
    // it closes it without reaching anything else.
    TWinControl* Popup() const { return popup_; }
    void SetPopup(TWinControl* popup) { popup_ = popup; }
    // The tooltip window, while a hint shows; null otherwise.
    const THintWindow* VisibleHint() const;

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

private:
    // WindowEvents
    void WindowMouseDown(TPoint p, TMouseButton button, TShiftState shift, int clickCount) override;
    void WindowMouseMove(TPoint p, TShiftState shift) override;
    void WindowMouseUp(TPoint p, TMouseButton button, TShiftState shift) override;
    void WindowMouseLeave() override;
    void WindowKeyDown(TKey key, TShiftState shift) override;
    void WindowTextInput(const std::string& utf8) override;
    void WindowTextEditing(const std::string& utf8, int cursor) override;
    void WindowActivated(bool clicked) override;
    void WindowDeactivated() override;
    void WindowMovedBySystem(TPoint topLeft) override;
    void WindowResizedBySystem(int width, int height) override;
    void WindowMinimizedBySystem() override;
    void WindowRestoredBySystem() override;
    void WindowCloseRequested() override;
    void WindowExposed() override;

    // Changes the model's bounds; true when the size changed.
    bool ApplyBounds(int left, int top, int width, int height);
    void SendSize(std::uintptr_t sizeType);
    void CreateWindow();
    void PlaceOnFirstShow();
    void NotifyWindowCreated(TWinControl& control);
    TControl* ControlAt(TPoint formPoint);
    void UpdateCursor();
    void SetHover(TControl* control);
    void CancelHint();
    void ShowHintFor(TControl* control);
    bool ClosePopupUnless(TControl* target);
    // Runs an event handler; an exception is reported, not propagated.
    template <typename F>
    void Guarded(F&& f);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    bool oldCreateOrder_ = false;
    int pixelsPerInch_ = 96;
    TWindowState windowState_ = wsNormal;
    TRect normalBounds_;        // bounds to restore from maximised
    TWindowState restoreState_ = wsNormal;  // state to return to from minimised
    bool placed_ = false;       // the first-show placement has happened
    bool active_ = false;
    bool everActivated_ = false;

    TWinControl* activeControl_ = nullptr;
    TControl* hover_ = nullptr;
    TControl* capture_ = nullptr;
    TControl* clicked_ = nullptr;  // pressed with the left button, clicks on release over it
    TWinControl* popup_ = nullptr;
    TControl* hintControl_ = nullptr;  // whose hint is pending or showing
    std::uint64_t hintTimer_ = 0;
    THintWindow* hintWindow_ = nullptr;  // owned by the form as a component

    std::vector<gfx::Bitmap> icon_;
    std::unique_ptr<NativeWindow> window_;
    std::unique_ptr<gfx::Bitmap> frame_;
    std::unique_ptr<FormPainter> painter_;
    TRect damage_;
};
