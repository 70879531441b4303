// The Windows bridge's UI Automation half: one UiaElement per node, the
// window each frame's fragment root stands for, runtime ids (unique while
// the application runs), and the framework's reports as UI Automation
// events:
//
//   focus                  the focus-changed event
//   text in or out         the Value pattern's Value property changed
//   shown, hidden          structure changed (child added or removed) on
//                          the parent
//   removed                the element disconnected
#pragma once

#include "platform/a11y_windows/uia_element.h"
#include "platform/a11y_windows/uia_library.h"
#include "platform/accessibility/accessibility_bridge.h"

#include <functional>
#include <map>

class UiaBridge final : public a11y::Bridge, public UiaDirectory {
public:
    // Made on the event loop's thread, which OnUiThread runs calls on.
    UiaBridge();
    ~UiaBridge() override;
    UiaBridge(const UiaBridge&) = delete;
    UiaBridge& operator=(const UiaBridge&) = delete;

    // The fragment root of `window`, whose content `frame` is (held).
    UiaElement& RootOf(a11y::Node& frame, HWND window);
    // The node's element, made on first use (held, not referenced).
    UiaElement& ElementOf(a11y::Node& node) override;
    int RuntimeIdOf(a11y::Node& node) override;
    bool IsRoot(a11y::Node& node) const override { return windows_.count(&node) != 0; }
    // The window whose fragment root holds `node`; null when none does.
    HWND WindowOf(a11y::Node& node) const override;
    // The frame whose window holds `node`; null when none does.
    a11y::Node* RootNodeOf(a11y::Node& node) const override;

    const UiaLibrary& Library() const override { return library_; }

    // Runs `call` on the event loop's thread (at once when already there or
    // while that thread waits inside a call into UI Automation, else
    // through a message the loop dispatches, waited for up to 10 s:
    // UIA_E_TIMEOUT then).
    HRESULT OnUiThread(const std::function<HRESULT()>& call) const override;

    // a11y::Bridge
    void FocusChanged(a11y::Node& node, bool focused) override;
    void WindowActivated(a11y::Node& frame, bool active) override;
    void TextInserted(a11y::Node& node, int position, int length, const std::string& utf8) override;
    void TextDeleted(a11y::Node& node, int position, int length, const std::string& utf8) override;
    void CaretMoved(a11y::Node& node, int position) override;
    void VisibilityChanged(a11y::Node& node, bool visible) override;
    void NodeRemoved(a11y::Node& node) override;

private:
    void ValueChanged(a11y::Node& node);

    UiaLibrary library_;
    DWORD uiThread_;
    HWND dispatcher_;  // a message-only window of the event loop's thread
    std::map<a11y::Node*, UiaElement*> elements_;  // one reference each
    std::map<a11y::Node*, int> runtimeIds_;
    std::map<a11y::Node*, HWND> windows_;
    int lastRuntimeId_ = 0;
};
