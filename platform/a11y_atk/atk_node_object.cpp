#include "platform/a11y_atk/atk_node_object.h"

#include <algorithm>
#include <cstring>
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

a11y::TextState TextOf(gpointer object)
{
    a11y::Node* node = NodeOf(object);
    return node ? node->Text() : a11y::TextState{};
}

// Byte offset of character `index` in UTF-8 text, clamped.
std::size_t Utf8Offset(const std::string& text, int index)
{
    const gchar* start = text.c_str();
    const glong length = g_utf8_strlen(start, static_cast<gssize>(text.size()));
    return static_cast<std::size_t>(g_utf8_offset_to_pointer(start, std::clamp<glong>(index, 0, length)) - start);
}

gchar* Slice(const a11y::TextState& t, int start, int end)
{
    if (end < 0 || end > t.characters)
        end = t.characters;
    start = std::clamp(start, 0, end);
    const std::size_t from = Utf8Offset(t.utf8, start);
    const std::size_t to = Utf8Offset(t.utf8, end);
    return g_strndup(t.utf8.c_str() + from, to - from);
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    return Slice(TextOf(text), start, end);
}

gint GetCharacterCount(AtkText* text)
{
    return TextOf(text).characters;
}

gint GetCaretOffset(AtkText* text)
{
    return TextOf(text).caret;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    a11y::Node* node = NodeOf(text);
    if (!node)
        return FALSE;
    node->Select(offset, offset);
    return TRUE;
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    const a11y::TextState t = TextOf(text);
    if (offset < 0 || offset >= t.characters)
        return 0;
    return g_utf8_get_char(t.utf8.c_str() + Utf8Offset(t.utf8, offset));
}

// The stretch of a granularity around `offset`: one character, the word
// as the program's word moves cut it, or the whole line (the field has one).
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const a11y::TextState t = TextOf(text);
    offset = std::clamp(offset, 0, t.characters);
    int from = 0;
    int to = t.characters;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = offset;
        to = std::min(offset + 1, t.characters);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        if (a11y::Node* node = NodeOf(text)) {
            const a11y::TextRange word = node->WordAt(offset);
            from = std::clamp(word.start, 0, t.characters);
            to = std::clamp(word.end, from, t.characters);
        }
    }
    *start = from;
    *end = to;
    return Slice(t, from, to);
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
    const a11y::TextState t = TextOf(text);
    if (offset >= 0 && offset < t.characters) {
        *start = 0;
        *end = t.characters;
    } else {
        *start = *end = std::clamp(offset, 0, t.characters);
    }
    return nullptr;
}

gint GetNSelections(AtkText* text)
{
    const a11y::TextState t = TextOf(text);
    return t.selectionStart != t.selectionEnd ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end)
{
    const a11y::TextState t = TextOf(text);
    if (index != 0 || t.selectionStart == t.selectionEnd) {
        *start = *end = t.caret;
        return nullptr;
    }
    *start = t.selectionStart;
    *end = t.selectionEnd;
    return Slice(t, t.selectionStart, t.selectionEnd);
}

gboolean SetSelection(AtkText* text, gint index, gint start, gint end)
{
    a11y::Node* node = NodeOf(text);
    if (!node || index != 0)
        return FALSE;
    node->Select(start, end);
    return TRUE;
}

gboolean AddSelection(AtkText* text, gint start, gint end)
{
    return SetSelection(text, 0, start, end);
}

gboolean RemoveSelection(AtkText* text, gint index)
{
    const a11y::TextState t = TextOf(text);
    return index == 0 && SetCaretOffset(text, t.caret);
}

void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    a11y::Node* node = NodeOf(text);
    TRect r = node ? node->CharacterExtents(offset, coords == ATK_XY_SCREEN) : TRect{};
    if (node && coords == ATK_XY_PARENT)
        if (a11y::Node* parent = node->Parent()) {
            const TRect p = parent->WindowExtents();
            r = Bounds(r.Left - p.Left, r.Top - p.Top, r.Width(), r.Height());
        }
    *x = r.Left;
    *y = r.Top;
    *width = r.Width();
    *height = r.Height();
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    a11y::Node* node = NodeOf(text);
    if (!node)
        return -1;
    if (coords == ATK_XY_PARENT)
        if (a11y::Node* parent = node->Parent()) {
            const TRect p = parent->WindowExtents();
            return node->CharacterAtPoint({x + p.Left, y + p.Top}, false);
        }
    return node->CharacterAtPoint({x, y}, coords == ATK_XY_SCREEN);
}

void TextInit(AtkTextIface* iface)
{
    iface->get_character_extents = GetCharacterExtents;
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

void Edit(gpointer object, a11y::TextEdit edit, int start, int end, const std::string& utf8 = {})
{
    if (a11y::Node* node = NodeOf(object))
        node->EditText(edit, start, end, utf8);
}

void SetTextContents(AtkEditableText* text, const gchar* string)
{
    Edit(text, a11y::TextEdit::Replace, 0, TextOf(text).characters, string ? string : "");
}

void InsertText(AtkEditableText* text, const gchar* string, gint length, gint* position)
{
    if (!string)
        return;
    const std::string inserted = length < 0 ? std::string(string) : std::string(string, static_cast<std::size_t>(length));
    Edit(text, a11y::TextEdit::Replace, *position, *position, inserted);
    *position += static_cast<gint>(g_utf8_strlen(inserted.c_str(), static_cast<gssize>(inserted.size())));
}

void DeleteText(AtkEditableText* text, gint start, gint end)
{
    Edit(text, a11y::TextEdit::Replace, start, end < 0 ? TextOf(text).characters : end);
}

void CutText(AtkEditableText* text, gint start, gint end)
{
    Edit(text, a11y::TextEdit::Cut, start, end);
}

void CopyText(AtkEditableText* text, gint start, gint end)
{
    Edit(text, a11y::TextEdit::Copy, start, end);
}

void PasteText(AtkEditableText* text, gint position)
{
    Edit(text, a11y::TextEdit::Paste, position, position);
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
