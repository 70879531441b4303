// The Windows bridge's MSAA half: one MsaaObject per node of the tree, the
// node's child id for WinEvents (negative, never reused while the
// application runs), the window each frame's client object answers for,
// and the framework's reports as WinEvents (NotifyWinEvent):
//
//   focus                  EVENT_OBJECT_FOCUS
//   text in or out         EVENT_OBJECT_VALUECHANGE
//   shown, hidden          EVENT_OBJECT_SHOW / _HIDE, and _REORDER on the parent
//   removed                EVENT_OBJECT_DESTROY (its object is disconnected)
//
// Activation needs no event (the system sends EVENT_SYSTEM_FOREGROUND for
// the window); the caret is not reported (no system caret is kept).
#pragma once

#include "platform/a11y_windows/msaa_object.h"
#include "platform/a11y_windows/oleacc_library.h"
#include "platform/accessibility/accessibility_bridge.h"

#include <windows.h>
#include <oleacc.h>

#include <map>

class MsaaBridge final : public a11y::Bridge, public MsaaDirectory {
public:
    MsaaBridge() = default;
    ~MsaaBridge() override;
    MsaaBridge(const MsaaBridge&) = delete;
    MsaaBridge& operator=(const MsaaBridge&) = delete;

    // The client object of `window`, whose content `frame` is (held, not
    // referenced: callers AddRef what they hand out).
    MsaaObject& ClientObject(a11y::Node& frame, HWND window);

    // The node's object, made on first use (held, not referenced).
    MsaaObject& ObjectOf(a11y::Node& node) override;
    // The child id WinEvents carry for `node` (CHILDID_SELF for a frame,
    // whose window's client object it is), and the node of an id.
    long IdOf(a11y::Node& node);
    a11y::Node* NodeOf(long id) const override;
    // The window whose client object holds `node`; null when none does.
    HWND WindowOf(a11y::Node& node) const override;

    const OleaccLibrary& Oleacc() const override { return oleacc_; }

    // a11y::Bridge
    void FocusChanged(a11y::Node& node, bool focused) override;
    void WindowActivated(a11y::Node& frame, bool active) override;
    void TextInserted(a11y::Node& node, int position, int length, const std::string& utf8) override;
    void TextDeleted(a11y::Node& node, int position, int length, const std::string& utf8) override;
    void CaretMoved(a11y::Node& node, int position) override;
    void VisibilityChanged(a11y::Node& node, bool visible) override;
    void NodeRemoved(a11y::Node& node) override;

private:
    void Notify(DWORD event, a11y::Node& node);

    OleaccLibrary oleacc_;
    std::map<a11y::Node*, MsaaObject*> objects_;  // one reference each
    std::map<a11y::Node*, long> ids_;
    std::map<long, a11y::Node*> nodes_;
    std::map<a11y::Node*, HWND> windows_;  // frames and their windows
    long lastId_ = 0;
};
