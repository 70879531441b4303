#include "platform/a11y_tree/accessibility_tree.h"

#include "platform/a11y_tree/accessible_text.h"
#include "platform/text/encoding.h"
#include "platform/vcl/accessible_description.h"
#include "platform/vcl/app_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

#include <chrono>

class AccessibilityTree::ApplicationNode final : public a11y::Node {
public:
    ApplicationNode(AccessibilityTree& tree, std::function<std::string()> name)
        : tree_(tree), name_(std::move(name))
    {
    }

    a11y::Role GetRole() const override { return a11y::Role::Application; }
    std::string Name() const override { return name_(); }
    a11y::States GetStates() const override { return {}; }
    TRect ScreenExtents() const override { return {}; }
    TRect WindowExtents() const override { return {}; }
    a11y::Node* Parent() override { return nullptr; }
    // The forms whose windows show.
    std::vector<a11y::Node*> Children() override
    {
        std::vector<a11y::Node*> children;
        for (int i = 0; i < tree_.forms_.ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TForm*>(tree_.forms_.Components(i)); form && form->HasWindow() &&
                                                                              form->Visible())
                if (a11y::Node* node = tree_.NodeOf(*form))
                    children.push_back(node);
        return children;
    }
    std::vector<a11y::Relation> Relations() override { return {}; }
    std::vector<std::string> Actions() const override { return {}; }
    void DoAction(int) override {}
    void GrabFocus() override {}
    bool HasText() const override { return false; }
    a11y::TextState Text() const override { return {}; }
    int CharacterCount() const override { return 0; }
    std::string TextBetween(int, int) const override { return {}; }
    a11y::TextSelection Selection() const override { return {}; }
    TRect CharacterExtents(int, bool) const override { return {}; }
    TRect RangeExtents(int, int, bool) const override { return {}; }
    int CharacterAtPoint(TPoint, bool) const override { return -1; }
    a11y::TextRange WordAt(int) const override { return {}; }
    void Select(int, int) override {}
    void EditText(a11y::TextEdit, int, int, const std::string&) override {}

private:
    AccessibilityTree& tree_;
    std::function<std::string()> name_;
};

AccessibilityTree::AccessibilityTree(TComponent& forms, AppServices& services, std::function<std::string()> name)
    : forms_(forms), services_(services), root_(std::make_unique<ApplicationNode>(*this, std::move(name)))
{
}

AccessibilityTree::~AccessibilityTree() = default;

a11y::Node& AccessibilityTree::Root()
{
    return *root_;
}

a11y::Node* AccessibilityTree::NodeOf(TControl& control)
{
    if (control.Destroying())
        return nullptr;
    if (const auto it = nodes_.find(&control); it != nodes_.end())
        return it->second.get();
    AccessibleDescription d;
    control.DescribeAccessible(d);
    if (!d.role)
        return nullptr;
    return nodes_.emplace(&control, std::make_unique<ControlNode>(control, static_cast<NodeDirectory&>(*this))).first->second.get();
}

void AccessibilityTree::FocusChanged(TControl& control, bool focused)
{
    if (a11y::Node* node = NodeOf(control); node && bridge_)
        bridge_->FocusChanged(*node, focused);
}

void AccessibilityTree::WindowActivated(TForm& form, bool active)
{
    if (a11y::Node* node = NodeOf(form); node && bridge_)
        bridge_->WindowActivated(*node, active);
}

void AccessibilityTree::EditChanged(TControl& edit)
{
    auto* node = static_cast<ControlNode*>(NodeOf(edit));
    if (!node || !node->HasText())
        return;
    const a11y::TextState now = node->Text();
    const AnsiString text = Utf8ToAnsi(now.utf8);
    const TextChange change = DiffText(node->reportedText, text);
    node->reportedText = text;
    if (bridge_ && !change.removed.empty())
        bridge_->TextDeleted(*node, change.position, static_cast<int>(change.removed.size()),
                             Utf32ToUtf8(change.removed));
    if (bridge_ && !change.inserted.empty())
        bridge_->TextInserted(*node, change.position, static_cast<int>(change.inserted.size()),
                              Utf32ToUtf8(change.inserted));
    if (now.caret != node->reportedCaret) {
        node->reportedCaret = now.caret;
        if (bridge_)
            bridge_->CaretMoved(*node, now.caret);
    }
}

void AccessibilityTree::VisibilityChanged(TControl& control)
{
    if (!bridge_)
        return;
    if (a11y::Node* node = NodeOf(control))
        bridge_->VisibilityChanged(*node, control.Showing());
}

void AccessibilityTree::ControlRemoved(TControl& control)
{
    std::erase_if(posted_, [&](const Posted& p) { return p.control == &control; });
    const auto it = nodes_.find(&control);
    if (it == nodes_.end())
        return;
    if (bridge_)
        bridge_->NodeRemoved(*it->second);
    nodes_.erase(it);
}

void AccessibilityTree::Post(TControl& control, std::function<void(TControl&)> f)
{
    posted_.push_back({&control, std::move(f)});
    if (!postTimer_.Pending())
        postTimer_.Start(services_, std::chrono::milliseconds(0), [this] { RunPosted(); });
}

void AccessibilityTree::RunPosted()
{
    // One at a time: a change may remove controls whose later changes then
    // fall away.
    while (!posted_.empty()) {
        Posted next = std::move(posted_.front());
        posted_.erase(posted_.begin());
        next.run(*next.control);
    }
}

AccessibilityTree& StartAccessibility(TApplication& app)
{
    // The application holds only what this function gave it.
    if (auto* tree = dynamic_cast<AccessibilityTree*>(app.Accessibility()))
        return *tree;
    auto tree = std::make_unique<AccessibilityTree>(app, app, [&app] { return AnsiToUtf8(app.Title()); });
    AccessibilityTree& made = *tree;
    app.SetAccessibility(std::move(tree));
    return made;
}
