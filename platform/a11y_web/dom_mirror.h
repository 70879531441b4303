// The web version's bridge to screen readers: a mirror of the accessibility
// tree in the page's DOM (dom_mirror.js), since a canvas shows a reader
// nothing. Each node gets an element of its role (entries <input>, buttons
// <button>, links <a>, frames role="dialog"), with its name, value and
// states, placed over the window where the node is drawn. A reader's
// actions on the mirror (a click, focus, a changed value) come back as the
// node's actions.
//
// The mirror follows the framework's reports, and after each turn of the
// event loop (it is the backend's WaitSource) it takes the reader's actions
// and puts the elements where the windows now are.
#pragma once

#include "platform/accessibility/accessibility_bridge.h"
#include "platform/backend/backend.h"

#include <map>
#include <memory>
#include <vector>

class TApplication;

class DomMirror final : public a11y::Bridge, private WaitSource {
public:
    explicit DomMirror(TApplication& app);
    ~DomMirror() override;
    DomMirror(const DomMirror&) = delete;
    DomMirror& operator=(const DomMirror&) = delete;

    void FocusChanged(a11y::Node& node, bool focused) override;
    void WindowActivated(a11y::Node& frame, bool active) override;
    void TextInserted(a11y::Node& node, int position, int length, const std::string& utf8) override;
    void TextDeleted(a11y::Node& node, int position, int length, const std::string& utf8) override;
    void CaretMoved(a11y::Node& node, int position) override;
    void VisibilityChanged(a11y::Node& node, bool visible) override;
    void NodeRemoved(a11y::Node& node) override;

private:
    void Prepare(std::vector<Watch>& watches,
                 std::optional<std::chrono::steady_clock::time_point>& deadline) override;
    void Dispatch(const std::vector<Watch>& watches) override;

    // Puts every node's element in step with it.
    void Sync();
    void SyncNode(a11y::Node& node, int parentId);
    void RunActions();
    int IdOf(a11y::Node& node);
    a11y::Node* NodeById(int id) const;

    TApplication& app_;
    a11y::Node* root_ = nullptr;
    std::map<a11y::Node*, int> ids_;
    int nextId_ = 1;
    bool dirty_ = true;
    std::vector<TRect> frames_;  // where the windows were at the last sync
};
