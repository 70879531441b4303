// A one-shot timer of the application's message loop that stops when it
// goes. It keeps the services it was started on, so a control that outlives
// its form's hosting (a form's controls go after the form) still stops it;
// the application outlives every form and control.
#pragma once

#include "platform/vcl/app_services.h"

#include <chrono>
#include <functional>

class OneShotTimer {
public:
    OneShotTimer() = default;
    ~OneShotTimer() { Stop(); }

    // Runs `callback` once after `delay`, in place of a pending run; the
    // callback may start the timer again.
    void Start(AppServices& services, std::chrono::milliseconds delay, std::function<void()> callback);
    void Stop();
    bool Pending() const { return id_ != 0; }

    // Not copied: the pending run holds this timer's address.
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

private:
    AppServices* services_ = nullptr;
    AppServices::TimerId id_ = 0;
};
