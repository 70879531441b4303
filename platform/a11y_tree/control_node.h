// A control as an assistive technology sees it: the a11y::Node built from
// what the control describes (TControl::DescribeAccessible) and what every control
// has (bounds, visibility, enabled, focus, an edit's text). Changes asked
// through it are posted to the event loop (NodeDirectory::Post).
#pragma once

#include "platform/accessibility/accessible_node.h"
#include "platform/text/ansi_string.h"
#include "platform/a11y_tree/accessible_char_index.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class AppServices;
class TControl;
class TEdit;

// Where a node finds the nodes around it.
class NodeDirectory {
public:
    // The node of a control, made on first use; null for a control that is
    // not shown to assistive technologies.
    virtual a11y::Node* NodeOf(TControl& control) = 0;
    virtual a11y::Node& Root() = 0;
    // The application's timers, backend and scale.
    virtual AppServices& Services() = 0;
    // Runs `f` on the control from the event loop, unless it goes first.
    virtual void Post(TControl& control, std::function<void(TControl&)> f) = 0;

protected:
    ~NodeDirectory() = default;
};

class ControlNode final : public a11y::Node {
public:
    ControlNode(TControl& control, NodeDirectory& directory);

    TControl& Control() const { return control_; }

    a11y::Role GetRole() const override;
    std::string Name() const override;
    a11y::States GetStates() const override;
    TRect ScreenExtents() const override;
    TRect WindowExtents() const override;
    a11y::Node* Parent() override;
    std::vector<a11y::Node*> Children() override;
    std::vector<a11y::Relation> Relations() override;
    std::vector<std::string> Actions() const override;
    void DoAction(int index) override;
    void GrabFocus() override;
    bool HasText() const override;
    a11y::TextState Text() const override;
    int CharacterCount() const override;
    std::string TextBetween(int start, int end) const override;
    a11y::TextSelection Selection() const override;
    TRect CharacterExtents(int index, bool onScreen) const override;
    TRect RangeExtents(int start, int end, bool onScreen) const override;
    int CharacterAtPoint(TPoint point, bool onScreen) const override;
    a11y::TextRange WordAt(int index) const override;
    void Select(int start, int end) override;
    void EditText(a11y::TextEdit edit, int start, int end, const std::string& utf8) override;

    // The text and caret last reported, to tell what changed since.
    AnsiString reportedText;
    int reportedCaret = 0;

private:
    TEdit* Edit() const;
    // Where the window's (0, 0) lies in the coordinates asked for.
    TPoint Origin(bool onScreen) const;
    // A rectangle in the edit's client coordinates, in device pixels of the
    // screen or the window.
    TRect ClientToDevice(const TEdit& edit, const TRect& client, bool onScreen) const;
    // The character offsets of the edit's text as it is now, worked out
    // again only after the text changed.
    const AnsiCharacterIndex& Index(const TEdit& edit) const;
    // Device pixels per form pixel.
    int Scale() const;

    TControl& control_;
    NodeDirectory& directory_;
    struct IndexedText {
        std::uint64_t revision;
        AnsiCharacterIndex index;
    };
    mutable std::optional<IndexedText> indexed_;
};
