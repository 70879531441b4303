// uiautomationcore.dll, loaded when the first UI Automation client asks:
// the provider side's functions (uia_declarations.h).
#pragma once

#include "platform/a11y_windows/uia_declarations.h"

#include <atomic>

class UiaLibrary {
public:
    UiaLibrary();
    ~UiaLibrary();
    UiaLibrary(const UiaLibrary&) = delete;
    UiaLibrary& operator=(const UiaLibrary&) = delete;

    bool Loaded() const { return returnRawElementProvider_ != nullptr; }
    // Whether a call into the library is under way on some thread: UI
    // Automation may then call the providers from a thread of its own and
    // wait for them inside that call.
    bool Busy() const { return busy_.load() > 0; }

    // As the library's functions; where it could not be loaded, 0 or E_FAIL.
    LRESULT ReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam, IRawElementProviderSimple* root) const;
    HRESULT HostProviderFromHwnd(HWND window, IRawElementProviderSimple** host) const;
    void RaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID event) const;
    void RaisePropertyChanged(IRawElementProviderSimple* element, PROPERTYID property, VARIANT before, VARIANT after) const;
    void RaiseStructureChanged(IRawElementProviderSimple* element, int change, int* runtimeId, int length) const;
    void DisconnectProvider(IRawElementProviderSimple* element) const;

private:
    // Counts a call under way for as long as it lives.
    class Call {
    public:
        explicit Call(const UiaLibrary& library) : busy_(library.busy_) { ++busy_; }
        ~Call() { --busy_; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        std::atomic<int>& busy_;
    };

    mutable std::atomic<int> busy_{0};
    HMODULE module_;
    uia::ReturnRawElementProviderFunction returnRawElementProvider_ = nullptr;
    uia::HostProviderFromHwndFunction hostProviderFromHwnd_ = nullptr;
    uia::RaiseAutomationEventFunction raiseAutomationEvent_ = nullptr;
    uia::RaiseAutomationPropertyChangedEventFunction raisePropertyChanged_ = nullptr;
    uia::RaiseStructureChangedEventFunction raiseStructureChanged_ = nullptr;
    uia::DisconnectProviderFunction disconnectProvider_ = nullptr;
};
