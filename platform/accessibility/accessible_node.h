// One thing an assistive technology can see: the application, a window or a
// control, as the framework describes it. A bridge (ATK on Linux, a later
// UI Automation one on Windows) reads nodes and calls their actions; it never
// sees the framework's classes.
//
// Text is UTF-8 and every text offset counts characters (Unicode scalar
// values), whatever bytes the framework keeps. The text calls take any
// offsets (negative, past the end) and clamp them to the text; each costs
// what it returns, not the text's length, except Text(), which copies it
// all. Calls that change something
// (actions, edits, focus) are queued by the node and run from the program's
// own event loop, so a bridge may make them inside a call from its bus.
#pragma once

#include "platform/core/types.h"

#include <string>
#include <vector>

namespace a11y {

enum class Role { Application, Frame, Panel, Label, Link, Entry, PushButton };

struct States {
    bool enabled = true;
    bool visible = false;
    bool showing = false;
    bool focusable = false;
    bool focused = false;
    bool editable = false;
    bool singleLine = false;
    bool active = false;  // a frame whose window is the active one
};

enum class RelationKind { LabelledBy, LabelFor };

class Node;

struct Relation {
    RelationKind kind;
    Node* target;
};

// Character offsets: the caret, and the selection [start, end), empty when
// nothing is selected.
struct TextSelection {
    int caret = 0;
    int start = 0;
    int end = 0;
};

struct TextState {
    std::string utf8;
    int characters = 0;
    int caret = 0;
    int selectionStart = 0;  // equal to selectionEnd when nothing is selected
    int selectionEnd = 0;
};

// Characters [start, end).
struct TextRange {
    int start = 0;
    int end = 0;
};

enum class TextEdit { Replace, Cut, Copy, Paste };

class Node {
public:
    virtual Role GetRole() const = 0;
    virtual std::string Name() const = 0;
    virtual States GetStates() const = 0;
    // In device pixels: on the screen, and relative to the window's top-left
    // (where the system tells no window position, as Wayland, the two agree
    // on the window's origin at 0, 0).
    virtual TRect ScreenExtents() const = 0;
    virtual TRect WindowExtents() const = 0;

    virtual Node* Parent() = 0;
    virtual std::vector<Node*> Children() = 0;
    virtual std::vector<Relation> Relations() = 0;

    virtual std::vector<std::string> Actions() const = 0;
    virtual void DoAction(int index) = 0;
    virtual void GrabFocus() = 0;

    // Text, for nodes that hold it (entries); others report false.
    virtual bool HasText() const = 0;
    virtual TextState Text() const = 0;
    virtual int CharacterCount() const = 0;
    // UTF-8 of characters [start, end).
    virtual std::string TextBetween(int start, int end) const = 0;
    virtual TextSelection Selection() const = 0;
    // Where character `index` is drawn, and the character drawn at a
    // point, in device pixels of the screen or of the window (as the
    // extents above).
    virtual TRect CharacterExtents(int index, bool onScreen) const = 0;
    // The box of characters [start, end) (on the line they share).
    virtual TRect RangeExtents(int start, int end, bool onScreen) const = 0;
    virtual int CharacterAtPoint(TPoint point, bool onScreen) const = 0;
    // The word that holds character `index` (the last word at the end):
    // from its start to the next word's start, cut where the program's own
    // word moves (Ctrl+Left/Right) stop, so a reader steps as the keys do.
    virtual TextRange WordAt(int index) const = 0;
    // Places the caret, or selects [start, end) in characters.
    virtual void Select(int start, int end) = 0;
    // Replace: [start, end) becomes `utf8`, as if typed over a selection;
    // Cut, Copy: of [start, end); Paste: the clipboard at `start`.
    virtual void EditText(TextEdit edit, int start, int end, const std::string& utf8) = 0;

protected:
    ~Node() = default;
};

} // namespace a11y
