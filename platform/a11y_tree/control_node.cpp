#include "platform/a11y_tree/control_node.h"

#include "platform/a11y_tree/accessible_text.h"
#include "platform/backend/backend.h"
#include "platform/core/scaling.h"
#include "platform/text/encoding.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/control_host.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "platform/vcl/win_control.h"

#include <algorithm>

namespace {

AccessibleDescription DescriptionOf(const TControl& control)
{
    AccessibleDescription d;
    control.DescribeAccessible(d);
    return d;
}

// The labels of the tree under `root` that name `target` as the control
// they stand for.
void CollectLabelsOf(const TControl& target, TControl& root, std::vector<TLabel*>& out)
{
    if (auto* label = dynamic_cast<TLabel*>(&root); label && label->FocusControl() == &target)
        out.push_back(label);
    if (auto* parent = dynamic_cast<TWinControl*>(&root))
        for (int i = 0; i < parent->ControlCount(); ++i)
            CollectLabelsOf(target, *parent->Controls(i), out);
}

std::vector<TLabel*> LabelsOf(const TControl& control)
{
    std::vector<TLabel*> labels;
    if (ControlHost* host = control.Host())
        CollectLabelsOf(control, host->Root(), labels);
    return labels;
}

// A label's caption as it reads: without the colon (full width or not) a
// form puts after it.
std::string LabelText(const TLabel& label)
{
    std::string text = AnsiToUtf8(label.Caption());
    for (const std::string_view colon : {"\xEF\xBC\x9A", ":"})
        if (text.ends_with(colon))
            text.erase(text.size() - colon.size());
    return text;
}

} // namespace

ControlNode::ControlNode(TControl& control, NodeDirectory& directory) : control_(control), directory_(directory)
{
    if (const TEdit* edit = Edit()) {
        reportedText = edit->Text();
        reportedCaret = AnsiCharIndex(reportedText, edit->CaretPosition());
    }
}

TEdit* ControlNode::Edit() const
{
    return dynamic_cast<TEdit*>(&control_);
}

a11y::Role ControlNode::GetRole() const
{
    return DescriptionOf(control_).role.value_or(a11y::Role::Panel);
}

std::string ControlNode::Name() const
{
    const AccessibleDescription d = DescriptionOf(control_);
    if (!d.name.empty() || d.role != a11y::Role::Entry)
        return AnsiToUtf8(d.name);
    // An entry is named by the labels that stand for it.
    std::string name;
    for (const TLabel* label : LabelsOf(control_)) {
        if (!name.empty())
            name += ' ';
        name += LabelText(*label);
    }
    return name;
}

a11y::States ControlNode::GetStates() const
{
    const AccessibleDescription d = DescriptionOf(control_);
    a11y::States s;
    s.enabled = control_.Enabled();
    s.visible = control_.Visible();
    const ControlHost* host = control_.Host();
    s.showing = control_.Showing() && host && host->Handle();
    s.focusable = d.focusable;
    s.editable = d.editable;
    s.singleLine = d.singleLine;
    if (auto* win = dynamic_cast<const TWinControl*>(&control_))
        s.focused = host && host->Active() && host->ActiveControl() == win;
    s.active = d.role == a11y::Role::Frame && host && host->Active();
    return s;
}

TRect ControlNode::WindowExtents() const
{
    return scaling::ToDevice(control_.FormRect(), Scale());
}

TPoint ControlNode::Origin(bool onScreen) const
{
    // Where the system tells no window position, the window's corner is
    // the origin, as toolkits report it there.
    if (!onScreen || !directory_.Services().GetBackend().PlacesWindows())
        return {};
    const ControlHost* host = control_.Host();
    return host ? host->DeviceOrigin() : TPoint{};
}

TRect ControlNode::ScreenExtents() const
{
    const TPoint origin = Origin(true);
    const TRect r = WindowExtents();
    return Bounds(r.Left + origin.x, r.Top + origin.y, r.Width(), r.Height());
}

const AnsiCharacterIndex& ControlNode::Index(const TEdit& edit) const
{
    if (!indexed_ || indexed_->revision != edit.TextRevision())
        indexed_.emplace(IndexedText{edit.TextRevision(), AnsiCharacterIndex(edit.Text())});
    return indexed_->index;
}

TRect ControlNode::ClientToDevice(const TEdit& edit, const TRect& client, bool onScreen) const
{
    const TPoint corner = edit.ClientToForm({client.Left, client.Top});
    const TRect device =
        scaling::ToDevice(Bounds(corner.x, corner.y, client.Width(), client.Height()), Scale());
    const TPoint origin = Origin(onScreen);
    return Bounds(device.Left + origin.x, device.Top + origin.y, device.Width(), device.Height());
}

TRect ControlNode::CharacterExtents(int index, bool onScreen) const
{
    const TEdit* edit = Edit();
    if (!edit)
        return {};
    return ClientToDevice(*edit, edit->CharacterRect(Index(*edit).ByteOf(edit->Text(), index)), onScreen);
}

TRect ControlNode::RangeExtents(int start, int end, bool onScreen) const
{
    const TEdit* edit = Edit();
    if (!edit)
        return {};
    const AnsiCharacterIndex& index = Index(*edit);
    const std::size_t from = index.ByteOf(edit->Text(), std::min(start, end));
    const std::size_t to = index.ByteOf(edit->Text(), std::max(start, end));
    return ClientToDevice(*edit, edit->RangeRect(from, to), onScreen);
}

int ControlNode::CharacterAtPoint(TPoint point, bool onScreen) const
{
    const TEdit* edit = Edit();
    if (!edit)
        return -1;
    const TPoint origin = Origin(onScreen);
    const int scale = Scale();
    const TPoint inForm{(point.x - origin.x) / scale, (point.y - origin.y) / scale};
    const TPoint client = edit->FormToClient(inForm);
    if (client.y < 0 || client.y >= edit->Height() || client.x < 0 || client.x >= edit->Width())
        return -1;
    return Index(*edit).IndexOf(edit->Text(), edit->CharacterAt(client.x));
}

a11y::Node* ControlNode::Parent()
{
    for (TControl* p = control_.Parent(); p; p = p->Parent())
        if (a11y::Node* node = directory_.NodeOf(*p))
            return node;
    return &directory_.Root();
}

std::vector<a11y::Node*> ControlNode::Children()
{
    std::vector<a11y::Node*> children;
    auto* parent = dynamic_cast<TWinControl*>(&control_);
    if (!parent)
        return children;
    // In tab order where there is one, so a screen reader's reading order
    // follows the keyboard's.
    std::vector<TControl*> order;
    for (TWinControl* c : parent->TabList())
        order.push_back(c);
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (std::find(order.begin(), order.end(), parent->Controls(i)) == order.end())
            order.push_back(parent->Controls(i));
    for (TControl* c : order)
        if (c->Visible())
            if (a11y::Node* node = directory_.NodeOf(*c))
                children.push_back(node);
    return children;
}

std::vector<a11y::Relation> ControlNode::Relations()
{
    std::vector<a11y::Relation> relations;
    if (auto* label = dynamic_cast<TLabel*>(&control_))
        if (TWinControl* target = label->FocusControl())
            if (a11y::Node* node = directory_.NodeOf(*target))
                relations.push_back({a11y::RelationKind::LabelFor, node});
    for (TLabel* label : LabelsOf(control_))
        if (a11y::Node* node = directory_.NodeOf(*label))
            relations.push_back({a11y::RelationKind::LabelledBy, node});
    return relations;
}

std::vector<std::string> ControlNode::Actions() const
{
    return DescriptionOf(control_).actions;
}

void ControlNode::DoAction(int index)
{
    if (index < 0 || index >= static_cast<int>(Actions().size()))
        return;
    directory_.Post(control_, [index](TControl& c) { c.DoAccessibleAction(index); });
}

void ControlNode::GrabFocus()
{
    directory_.Post(control_, [](TControl& c) {
        if (auto* win = dynamic_cast<TWinControl*>(&c); win && win->CanFocus())
            win->SetFocus();
    });
}

bool ControlNode::HasText() const
{
    return Edit() != nullptr;
}

a11y::TextState ControlNode::Text() const
{
    a11y::TextState t;
    const TEdit* edit = Edit();
    if (!edit)
        return t;
    t.utf8 = AnsiToUtf8(edit->Text());
    t.characters = CharacterCount();
    const a11y::TextSelection selection = Selection();
    t.caret = selection.caret;
    t.selectionStart = selection.start;
    t.selectionEnd = selection.end;
    return t;
}

int ControlNode::CharacterCount() const
{
    const TEdit* edit = Edit();
    return edit ? Index(*edit).Count() : 0;
}

std::string ControlNode::TextBetween(int start, int end) const
{
    const TEdit* edit = Edit();
    if (!edit || start >= end)
        return {};
    const AnsiCharacterIndex& index = Index(*edit);
    const std::string_view text = edit->Text();
    const std::size_t from = index.ByteOf(text, start);
    return AnsiToUtf8(text.substr(from, index.ByteOf(text, end) - from));
}

a11y::TextSelection ControlNode::Selection() const
{
    const TEdit* edit = Edit();
    if (!edit)
        return {};
    const AnsiCharacterIndex& index = Index(*edit);
    const std::string_view text = edit->Text();
    const auto start = static_cast<std::size_t>(edit->SelStart());
    return {index.IndexOf(text, edit->CaretPosition()), index.IndexOf(text, start),
            index.IndexOf(text, start + static_cast<std::size_t>(edit->SelLength()))};
}

a11y::TextRange ControlNode::WordAt(int i) const
{
    const TEdit* edit = Edit();
    if (!edit)
        return {};
    const AnsiCharacterIndex& index = Index(*edit);
    const std::string_view text = edit->Text();
    const ByteRange word = AnsiWordBytesAt(text, index.ByteOf(text, i));
    return {index.IndexOf(text, word.start), index.IndexOf(text, word.end)};
}

void ControlNode::Select(int start, int end)
{
    directory_.Post(control_, [start, end](TControl& c) {
        auto& edit = static_cast<TEdit&>(c);
        edit.SelectRange(AnsiByteOffset(edit.Text(), start), AnsiByteOffset(edit.Text(), end));
    });
}

void ControlNode::EditText(a11y::TextEdit kind, int start, int end, const std::string& utf8)
{
    if (!Edit())
        return;
    directory_.Post(control_, [kind, start, end, text = Utf8ToAnsi(utf8)](TControl& c) {
        auto& edit = static_cast<TEdit&>(c);
        const std::size_t from = AnsiByteOffset(edit.Text(), std::min(start, end));
        const std::size_t to = AnsiByteOffset(edit.Text(), std::max(start, end));
        switch (kind) {
        case a11y::TextEdit::Replace: edit.ReplaceRange(from, to, text); break;
        case a11y::TextEdit::Cut: edit.SelectRange(from, to); edit.CutToClipboard(); break;
        case a11y::TextEdit::Copy: edit.SelectRange(from, to); edit.CopyToClipboard(); break;
        case a11y::TextEdit::Paste: edit.SelectRange(from, from); edit.PasteFromClipboard(); break;
        }
    });
}

int ControlNode::Scale() const
{
    return directory_.Services().Scale();
}
