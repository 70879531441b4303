// For the tests that open a window through a backend: the window's events,
// each one ignored. A test that watches some of them overrides those.
#pragma once

#include "platform/backend/backend.h"

#include <string>

struct IgnoredWindowEvents : WindowEvents {
    void WindowMouseDown(TPoint, TMouseButton, TShiftState, int) override {}
    void WindowMouseMove(TPoint, TShiftState) override {}
    void WindowMouseUp(TPoint, TMouseButton, TShiftState) override {}
    void WindowMouseLeave() override {}
    void WindowKeyDown(TKey, TShiftState) override {}
    void WindowTextInput(const std::string&) override {}
    void WindowTextEditing(const std::string&, int, int) override {}
    void WindowActivated(bool) override {}
    void WindowDeactivated() override {}
    void WindowMovedBySystem(TPoint) override {}
    void WindowResizedBySystem(int, int) override {}
    void WindowMinimizedBySystem() override {}
    void WindowRestoredBySystem() override {}
    void WindowCloseRequested() override {}
    void WindowExposed() override {}
};
