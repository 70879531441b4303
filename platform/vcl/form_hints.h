// When a control's hint shows, and for how long: once the pointer has
// rested on the control for kHintPause, in a tooltip just below the pointer,
// for kHintHidePause. Only a control whose ShowHint is on and whose hint is
// not empty has one, and only while no control holds the mouse. The tooltip
// is a THintWindow the form owns and lays over its controls.
#pragma once

#include "platform/vcl/one_shot_timer.h"

#include <chrono>

class ControlHost;
class TControl;
class THintWindow;
class TWinControl;
struct PointerState;

class FormHints {
public:
    static constexpr auto kHintPause = std::chrono::milliseconds(500);
    static constexpr auto kHintHidePause = std::chrono::milliseconds(2500);
    // How far below the pointer the tooltip's top edge goes.
    static constexpr int kBelowPointer = 20;

    // `form` owns and holds the tooltip; `host` (the form) hands out the
    // application's timers; `pointer` says where the pointer is and records
    // whose hint is pending or showing (hintControl).
    FormHints(TWinControl& form, ControlHost& host, PointerState& pointer);
    FormHints(const FormHints&) = delete;
    FormHints& operator=(const FormHints&) = delete;

    // The pointer came to `control`: its hint, if it has one, shows after
    // the pause, provided the pointer is still on it then.
    void Schedule(TControl& control);
    // Stops a pending hint and hides a showing one.
    void Cancel();
    // `control` is going away; if it is the tooltip, it is forgotten.
    void ControlRemoved(const TControl& control);
    // The tooltip, while a hint shows; null otherwise.
    const THintWindow* Visible() const;

private:
    void Show(TControl& control);

    TWinControl& form_;
    ControlHost& host_;
    PointerState& pointer_;
    OneShotTimer timer_;
    THintWindow* window_ = nullptr;  // owned by the form as a component
};
