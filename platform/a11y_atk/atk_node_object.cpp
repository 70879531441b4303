#include "platform/a11y_atk/atk_node_object.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NodeObject {
    AtkObject parent;
    a11y::Node* node;                  // null once the node is gone
    AtkObjectDirectory* directory;
    std::string* name;                 // what get_name last returned
};
struct NodeObjectClass {
    AtkObjectClass parent;
};
struct TextObject {
    NodeObject parent;
};
struct TextObjectClass {
    NodeObjectClass parent;
};
struct WindowObject {
    NodeObject parent;
};
struct WindowObjectClass {
    NodeObjectClass parent;
};

GType node_object_get_type();
GType text_object_get_type();
GType window_object_get_type();

a11y::Node* NodeOf(gpointer object)
{
    return reinterpret_cast<NodeObject*>(object)->node;
}

// ---- AtkObject ------------------------------------------------------------------

AtkRole RoleOf(a11y::Role role)
{
    switch (role) {
    case a11y::Role::Application: return ATK_ROLE_APPLICATION;
    case a11y::Role::Frame: return ATK_ROLE_FRAME;
    case a11y::Role::Panel: return ATK_ROLE_PANEL;
    case a11y::Role::Label: return ATK_ROLE_LABEL;
    case a11y::Role::Link: return ATK_ROLE_LINK;
    case a11y::Role::Entry: return ATK_ROLE_ENTRY;
    case a11y::Role::PushButton: return ATK_ROLE_PUSH_BUTTON;
    }
    return ATK_ROLE_UNKNOWN;
}

const gchar* GetName(AtkObject* object)
{
    auto* self = reinterpret_cast<NodeObject*>(object);
    if (!self->node)
        return nullptr;
    *self->name = self->node->Name();
    return self->name->c_str();
}

AtkRole GetRole(AtkObject* object)
{
    a11y::Node* node = NodeOf(object);
    return node ? RoleOf(node->GetRole()) : ATK_ROLE_INVALID;
}

AtkObject* GetParent(AtkObject* object)
{
    auto* self = reinterpret_cast<NodeObject*>(object);
    return self->node ? self->directory->ObjectOf(self->node->Parent()) : nullptr;
}

gint GetNChildren(AtkObject* object)
{
    a11y::Node* node = NodeOf(object);
    return node ? static_cast<gint>(node->Children().size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index)
{
    auto* self = reinterpret_cast<NodeObject*>(object);
    if (!self->node || index < 0)
        return nullptr;
    const std::vector<a11y::Node*> children = self->node->Children();
    if (index >= static_cast<gint>(children.size()))
        return nullptr;
    AtkObject* child = self->directory->ObjectOf(children[static_cast<std::size_t>(index)]);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object)
{
    a11y::Node* node = NodeOf(object);
    a11y::Node* parent = node ? node->Parent() : nullptr;
    if (!parent)
        return -1;
    const std::vector<a11y::Node*> siblings = parent->Children();
    const auto it = std::find(siblings.begin(), siblings.end(), node);
    return it == siblings.end() ? -1 : static_cast<gint>(it - siblings.begin());
}

AtkStateSet* RefStateSet(AtkObject* object)
{
    AtkStateSet* set = atk_state_set_new();
    a11y::Node* node = NodeOf(object);
    if (!node) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const a11y::States s = node->GetStates();
    const std::pair<bool, AtkStateType> states[] = {
        {s.enabled, ATK_STATE_ENABLED},     {s.enabled, ATK_STATE_SENSITIVE},
        {s.visible, ATK_STATE_VISIBLE},     {s.showing, ATK_STATE_SHOWING},
        {s.focusable, ATK_STATE_FOCUSABLE}, {s.focused, ATK_STATE_FOCUSED},
        {s.editable, ATK_STATE_EDITABLE},   {s.singleLine, ATK_STATE_SINGLE_LINE},
        {s.active, ATK_STATE_ACTIVE}};
    for (const auto& [on, state] : states)
        if (on)
            atk_state_set_add_state(set, state);
    return set;
}

AtkRelationSet* RefRelationSet(AtkObject* object)
{
    AtkRelationSet* set = atk_relation_set_new();
    auto* self = reinterpret_cast<NodeObject*>(object);
    if (!self->node)
        return set;
    for (const a11y::Relation& r : self->node->Relations())
        if (AtkObject* target = self->directory->ObjectOf(r.target))
            atk_relation_set_add_relation_by_type(
                set, r.kind == a11y::RelationKind::LabelledBy ? ATK_RELATION_LABELLED_BY : ATK_RELATION_LABEL_FOR,
                target);
    return set;
}

// ---- Component --------------------------------------------------------------------

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    a11y::Node* node = NodeOf(component);
    TRect r;
    if (node) {
        r = coords == ATK_XY_SCREEN ? node->ScreenExtents() : node->WindowExtents();
        if (coords == ATK_XY_PARENT)
            if (a11y::Node* parent = node->Parent()) {
                const TRect p = parent->WindowExtents();
                r = Bounds(r.Left - p.Left, r.Top - p.Top, r.Width(), r.Height());
            }
    }
    *x = r.Left;
    *y = r.Top;
    *width = r.Width();
    *height = r.Height();
}

gboolean GrabFocus(AtkComponent* component)
{
    a11y::Node* node = NodeOf(component);
    if (!node || !node->GetStates().focusable)
        return FALSE;
    node->GrabFocus();
    return TRUE;
}

void ComponentInit(AtkComponentIface* iface)
{
    iface->get_extents = GetExtents;
    iface->grab_focus = GrabFocus;
}

// ---- Action -----------------------------------------------------------------------

gint GetNActions(AtkAction* action)
{
    a11y::Node* node = NodeOf(action);
    return node ? static_cast<gint>(node->Actions().size()) : 0;
}

gboolean DoAction(AtkAction* action, gint index)
{
    a11y::Node* node = NodeOf(action);
    if (!node || index < 0 || index >= static_cast<gint>(node->Actions().size()))
        return FALSE;
    node->DoAction(index);
    return TRUE;
}

const gchar* GetActionName(AtkAction* action, gint index)
{
    a11y::Node* node = NodeOf(action);
    if (!node || index < 0)
        return nullptr;
    const std::vector<std::string> actions = node->Actions();
    if (index >= static_cast<gint>(actions.size()))
        return nullptr;
    return g_intern_string(actions[static_cast<std::size_t>(index)].c_str());
}

const gchar* GetActionDescription(AtkAction*, gint)
{
    return "";
}

void ActionInit(AtkActionIface* iface)
{
    iface->get_n_actions = GetNActions;
    iface->do_action = DoAction;
    iface->get_name = GetActionName;
    iface->get_localized_name = GetActionName;
    iface->get_description = GetActionDescription;
}

// ---- Text ---------------------------------------------------------------------------
//
// Every offset, length and point comes from a client on the bus, which may
// send anything: each is brought into the text before use. Where ATK or
// GTK gives a value a meaning (an end of -1 is the text's end; a negative
// or too large insertion point, caret or selection end is the end) it is
// taken in that meaning, otherwise clamped. Each call asks the node only
// for what it returns.

int CharacterCountOf(gpointer object)
{
    a11y::Node* node = NodeOf(object);
    return node ? node->CharacterCount() : 0;
}

// [start, end) as get_text and delete_text take it: an end that is
// negative or past the text is the text's end, and the start lies in
// [0, end] (a start after the end gives nothing).
a11y::TextRange ClientRange(int start, int end, int count)
{
    if (end < 0 || end > count)
        end = count;
    return {std::clamp(start, 0, end), end};
}

// A position to insert at, put the caret at or end a selection at: one
// that is negative or past the text is the text's end.
int ClientPosition(int position, int count)
{
    return position < 0 || position > count ? count : position;
}

// Points far outside any screen, kept small enough that moving them by
// a window's origin cannot overflow.
constexpr int kFarAway = 1 << 24;

int ClientCoordinate(int v)
{
    return std::clamp(v, -kFarAway, kFarAway);
}

gchar* TextOf(a11y::Node* node, a11y::TextRange range)
{
    return g_strdup(node && range.start < range.end ? node->TextBetween(range.start, range.end).c_str() : "");
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    a11y::Node* node = NodeOf(text);
    return TextOf(node, ClientRange(start, end, CharacterCountOf(text)));
}

gint GetCharacterCount(AtkText* text)
{
    return CharacterCountOf(text);
}

gint GetCaretOffset(AtkText* text)
{
    a11y::Node* node = NodeOf(text);
    return node ? node->Selection().caret : 0;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    a11y::Node* node = NodeOf(text);
    if (!node)
        return FALSE;
    offset = ClientPosition(offset, node->CharacterCount());
    node->Select(offset, offset);
    return TRUE;
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    a11y::Node* node = NodeOf(text);
    if (!node || offset < 0 || offset >= node->CharacterCount())
        return 0;
    const std::string character = node->TextBetween(offset, offset + 1);
    return character.empty() ? 0 : g_utf8_get_char(character.c_str());
}

// The stretch of a granularity around `offset`: one character, the word
// as the program's word moves cut it, or the whole line (the field has one).
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    a11y::Node* node = NodeOf(text);
    const int count = CharacterCountOf(text);
    offset = std::clamp(offset, 0, count);
    a11y::TextRange range{0, count};
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        range = {offset, std::min(offset + 1, count)};
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD && node) {
        const a11y::TextRange word = node->WordAt(offset);
        range.start = std::clamp(word.start, 0, count);
        range.end = std::clamp(word.end, range.start, count);
    }
    if (start)
        *start = range.start;
    if (end)
        *end = range.end;
    return TextOf(node, range);
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    const AtkTextGranularity granularity = boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR
                                           : boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END
                                               ? ATK_TEXT_GRANULARITY_WORD
                                               : ATK_TEXT_GRANULARITY_LINE;
    return GetStringAtOffset(text, offset, granularity, start, end);
}

// A field's text is drawn in one font and colour: one run of no particular
// attributes over the whole text. Screen readers split what they speak by
// these runs (for its language), so a run must cover the text.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    const int count = CharacterCountOf(text);
    const bool inside = offset >= 0 && offset < count;
    if (start)
        *start = inside ? 0 : std::clamp(offset, 0, count);
    if (end)
        *end = inside ? count : std::clamp(offset, 0, count);
    return nullptr;
}

gint GetNSelections(AtkText* text)
{
    a11y::Node* node = NodeOf(text);
    if (!node)
        return 0;
    const a11y::TextSelection s = node->Selection();
    return s.start != s.end ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end)
{
    a11y::Node* node = NodeOf(text);
    const a11y::TextSelection s = node ? node->Selection() : a11y::TextSelection{};
    const bool selected = index == 0 && s.start != s.end;
    if (start)
        *start = selected ? s.start : s.caret;
    if (end)
        *end = selected ? s.end : s.caret;
    return selected ? TextOf(node, {s.start, s.end}) : nullptr;
}

gboolean SetSelection(AtkText* text, gint index, gint start, gint end)
{
    a11y::Node* node = NodeOf(text);
    if (!node || index != 0)
        return FALSE;
    const int count = node->CharacterCount();
    node->Select(ClientPosition(start, count), ClientPosition(end, count));
    return TRUE;
}

gboolean AddSelection(AtkText* text, gint start, gint end)
{
    return SetSelection(text, 0, start, end);
}

gboolean RemoveSelection(AtkText* text, gint index)
{
    a11y::Node* node = NodeOf(text);
    if (!node || index != 0)
        return FALSE;
    const int caret = node->Selection().caret;
    node->Select(caret, caret);
    return TRUE;
}

// A rectangle of the node's, in the coordinates asked for.
TRect InCoordinates(a11y::Node& node, TRect r, AtkCoordType coords)
{
    if (coords == ATK_XY_PARENT)
        if (a11y::Node* parent = node.Parent()) {
            const TRect p = parent->WindowExtents();
            r = Bounds(r.Left - p.Left, r.Top - p.Top, r.Width(), r.Height());
        }
    return r;
}

// Where character `offset` is drawn; at or past the text's end, an empty
// box where the caret stands there.
std::optional<TRect> CharacterBox(AtkText* text, int offset, AtkCoordType coords)
{
    a11y::Node* node = NodeOf(text);
    if (!node)
        return std::nullopt;
    offset = std::clamp(offset, 0, node->CharacterCount());
    return InCoordinates(*node, node->CharacterExtents(offset, coords == ATK_XY_SCREEN), coords);
}

// A defunct object's boxes are empty, at 0, 0.
void Put(const std::optional<TRect>& box, gint* x, gint* y, gint* width, gint* height)
{
    const TRect r = box.value_or(TRect{});
    const std::pair<gint*, int> values[] = {{x, r.Left}, {y, r.Top}, {width, r.Width()}, {height, r.Height()}};
    for (const auto& [out, value] : values)
        if (out)
            *out = value;
}

void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    Put(CharacterBox(text, offset, coords), x, y, width, height);
}

// One box along the line for the whole range: two positions measured,
// however many characters lie between.
std::optional<TRect> RangeBox(a11y::Node* node, a11y::TextRange range, AtkCoordType coords)
{
    if (!node)
        return std::nullopt;
    return InCoordinates(*node, node->RangeExtents(range.start, range.end, coords == ATK_XY_SCREEN), coords);
}

void GetRangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect)
{
    if (!rect)
        return;
    a11y::Node* node = NodeOf(text);
    Put(RangeBox(node, ClientRange(start, end, CharacterCountOf(text)), coords), &rect->x, &rect->y, &rect->width,
        &rect->height);
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    a11y::Node* node = NodeOf(text);
    if (!node)
        return -1;
    x = ClientCoordinate(x);
    y = ClientCoordinate(y);
    if (coords == ATK_XY_PARENT)
        if (a11y::Node* parent = node->Parent()) {
            const TRect p = parent->WindowExtents();
            return node->CharacterAtPoint({x + p.Left, y + p.Top}, false);
        }
    return node->CharacterAtPoint({x, y}, coords == ATK_XY_SCREEN);
}

// Whether a character's box counts as inside the clip rectangle along one
// axis, as ATK's clip types say: with CLIP_NONE or CLIP_MAX a box that
// reaches over the rectangle's low edge counts, with CLIP_NONE or CLIP_MIN
// one that reaches over its high edge.
bool LowEdgeOk(long long from, long long to, long long clipFrom, AtkTextClipType clip)
{
    return from >= clipFrom || (to >= clipFrom && (clip == ATK_TEXT_CLIP_NONE || clip == ATK_TEXT_CLIP_MAX));
}
bool HighEdgeOk(long long from, long long to, long long clipTo, AtkTextClipType clip)
{
    return to <= clipTo || (from <= clipTo && (clip == ATK_TEXT_CLIP_NONE || clip == ATK_TEXT_CLIP_MIN));
}

// The first offset in [low, high) for which `holds` is true, `holds` being
// false and then true along the text; high if it never holds.
template <typename Test>
int FirstWhere(int low, int high, Test holds)
{
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (holds(mid))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The characters inside a rectangle. The text is one line whose boxes
// follow each other left to right, so they are one stretch, found by
// halving with a few boxes measured, not by measuring every character.
AtkTextRange** GetBoundedRanges(AtkText* text, AtkTextRectangle* rect, AtkCoordType coords, AtkTextClipType xClip,
                                AtkTextClipType yClip)
{
    auto** ranges = g_new0(AtkTextRange*, 2);
    a11y::Node* node = NodeOf(text);
    const int count = CharacterCountOf(text);
    if (!node || !rect || count == 0)
        return ranges;
    const long long left = rect->x;
    const long long top = rect->y;
    const long long right = left + rect->width;
    const long long bottom = top + rect->height;
    const auto box = [&](int offset) { return CharacterBox(text, offset, coords).value_or(TRect{}); };
    const TRect line = box(0);
    if (!LowEdgeOk(line.Top, line.Bottom, top, yClip) || !HighEdgeOk(line.Top, line.Bottom, bottom, yClip))
        return ranges;
    const int first = FirstWhere(0, count, [&](int i) {
        const TRect b = box(i);
        return LowEdgeOk(b.Left, b.Right, left, xClip);
    });
    const int end = FirstWhere(first, count, [&](int i) {
        const TRect b = box(i);
        return !HighEdgeOk(b.Left, b.Right, right, xClip);
    });
    if (first >= end)
        return ranges;
    auto* range = g_new0(AtkTextRange, 1);
    range->start_offset = first;
    range->end_offset = end;
    range->content = TextOf(node, {first, end});
    Put(RangeBox(node, {first, end}, coords), &range->bounds.x, &range->bounds.y, &range->bounds.width,
        &range->bounds.height);
    ranges[0] = range;
    return ranges;
}

void TextInit(AtkTextIface* iface)
{
    iface->get_character_extents = GetCharacterExtents;
    iface->get_range_extents = GetRangeExtents;
    iface->get_bounded_ranges = GetBoundedRanges;
    iface->get_offset_at_point = GetOffsetAtPoint;
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_caret_offset = GetCaretOffset;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_run_attributes = GetRunAttributes;
    iface->get_n_selections = GetNSelections;
    iface->get_selection = GetSelection;
    iface->set_selection = SetSelection;
    iface->add_selection = AddSelection;
    iface->remove_selection = RemoveSelection;
}

// ---- EditableText ---------------------------------------------------------------

void Edit(a11y::Node* node, a11y::TextEdit edit, a11y::TextRange range, const std::string& utf8 = {})
{
    if (node)
        node->EditText(edit, range.start, range.end, utf8);
}

void SetTextContents(AtkEditableText* text, const gchar* string)
{
    // Only whole UTF-8 characters: a caller in the process may pass any bytes.
    const gchar* end = nullptr;
    if (string)
        g_utf8_validate(string, -1, &end);
    Edit(NodeOf(text), a11y::TextEdit::Replace, {0, CharacterCountOf(text)}, string ? std::string(string, end) : "");
}

// `length` is in bytes (negative: up to the string's end), as GTK's
// editables take it; the client's length is trusted no further than the
// string's terminator, and a cut inside a character drops that character.
void InsertText(AtkEditableText* text, const gchar* string, gint length, gint* position)
{
    a11y::Node* node = NodeOf(text);
    if (!string || !node)
        return;
    const std::size_t bytes = length < 0 ? std::strlen(string) : strnlen(string, static_cast<std::size_t>(length));
    const gchar* end = nullptr;
    g_utf8_validate(string, static_cast<gssize>(bytes), &end);
    const std::string inserted(string, end);
    const int at = ClientPosition(position ? *position : -1, node->CharacterCount());
    Edit(node, a11y::TextEdit::Replace, {at, at}, inserted);
    if (position)
        *position = at + static_cast<gint>(g_utf8_strlen(inserted.c_str(), static_cast<gssize>(inserted.size())));
}

void DeleteText(AtkEditableText* text, gint start, gint end)
{
    Edit(NodeOf(text), a11y::TextEdit::Replace, ClientRange(start, end, CharacterCountOf(text)));
}

void CutText(AtkEditableText* text, gint start, gint end)
{
    Edit(NodeOf(text), a11y::TextEdit::Cut, ClientRange(start, end, CharacterCountOf(text)));
}

void CopyText(AtkEditableText* text, gint start, gint end)
{
    Edit(NodeOf(text), a11y::TextEdit::Copy, ClientRange(start, end, CharacterCountOf(text)));
}

void PasteText(AtkEditableText* text, gint position)
{
    const int at = ClientPosition(position, CharacterCountOf(text));
    Edit(NodeOf(text), a11y::TextEdit::Paste, {at, at});
}

void EditableTextInit(AtkEditableTextIface* iface)
{
    iface->set_text_contents = SetTextContents;
    iface->insert_text = InsertText;
    iface->delete_text = DeleteText;
    iface->cut_text = CutText;
    iface->copy_text = CopyText;
    iface->paste_text = PasteText;
}

void WindowInit(AtkWindowIface*) {}

// ---- the types -----------------------------------------------------------------------

G_DEFINE_TYPE_WITH_CODE(NodeObject, node_object, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))

G_DEFINE_TYPE_WITH_CODE(TextObject, text_object, node_object_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, EditableTextInit))

G_DEFINE_TYPE_WITH_CODE(WindowObject, window_object, node_object_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, WindowInit))

// Chains to AtkObject's finalize, whichever of the three types the object
// is: the derived ones inherit this function.
void Finalize(GObject* object)
{
    delete reinterpret_cast<NodeObject*>(object)->name;
    G_OBJECT_CLASS(node_object_parent_class)->finalize(object);
}

void node_object_init(NodeObject* self)
{
    self->name = new std::string;
}

void node_object_class_init(NodeObjectClass* cls)
{
    G_OBJECT_CLASS(cls)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(cls);
    atk->get_name = GetName;
    atk->get_role = GetRole;
    atk->get_parent = GetParent;
    atk->get_n_children = GetNChildren;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    atk->ref_relation_set = RefRelationSet;
}

void text_object_init(TextObject*) {}
void text_object_class_init(TextObjectClass*) {}
void window_object_init(WindowObject*) {}
void window_object_class_init(WindowObjectClass*) {}

} // namespace

AtkObject* NewNodeObject(a11y::Node& node, AtkObjectDirectory& directory)
{
    const GType type = node.HasText()                       ? text_object_get_type()
                       : node.GetRole() == a11y::Role::Frame ? window_object_get_type()
                                                             : node_object_get_type();
    auto* self = static_cast<NodeObject*>(g_object_new(type, nullptr));
    self->node = &node;
    self->directory = &directory;
    AtkObject* object = ATK_OBJECT(self);
    object->role = RoleOf(node.GetRole());
    return object;
}

void ForgetNode(AtkObject* object)
{
    auto* self = reinterpret_cast<NodeObject*>(object);
    if (!self->node)
        return;
    self->node = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}
