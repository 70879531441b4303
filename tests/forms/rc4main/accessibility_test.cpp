// The cipher form as assistive technologies see it, through the tree the
// framework builds and a bridge that records what it hears: no bus.
#include "cipher_form_fixture.h"

#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/accessibility/accessibility_bridge.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using a11y::Node;
using a11y::Role;

class RecordingBridge : public a11y::Bridge {
public:
    void FocusChanged(Node& node, bool focused) override { Add((focused ? "focus " : "blur ") + node.Name()); }
    void WindowActivated(Node& frame, bool active) override
    {
        Add((active ? "activate " : "deactivate ") + frame.Name());
    }
    void TextInserted(Node& node, int position, int length, const std::string& utf8) override
    {
        Add("insert " + node.Name() + " " + std::to_string(position) + "+" + std::to_string(length) + " " + utf8);
    }
    void TextDeleted(Node& node, int position, int length, const std::string& utf8) override
    {
        Add("delete " + node.Name() + " " + std::to_string(position) + "+" + std::to_string(length) + " " + utf8);
    }
    void CaretMoved(Node& node, int position) override { Add("caret " + node.Name() + " " + std::to_string(position)); }
    void VisibilityChanged(Node& node, bool visible) override { Add((visible ? "shown " : "hidden ") + node.Name()); }
    void NodeRemoved(Node&) override {}

    std::vector<std::string> Take() { return std::exchange(events_, {}); }

private:
    void Add(std::string event) { events_.push_back(std::move(event)); }
    std::vector<std::string> events_;
};

// Every node under `node`, depth first.
void Walk(Node& node, const std::function<void(Node&)>& visit)
{
    visit(node);
    for (Node* child : node.Children())
        Walk(*child, visit);
}

class CipherFormAccessibilityTest : public CipherFormTest {
protected:
    CipherFormAccessibilityTest() : tree(StartAccessibility(*app)) { tree.SetBridge(&bridge); }
    ~CipherFormAccessibilityTest() override { tree.SetBridge(nullptr); }

    Node& Find(Role role, const std::string& name)
    {
        Node* found = nullptr;
        Walk(tree.Root(), [&](Node& n) {
            if (n.GetRole() == role && n.Name() == name) {
                EXPECT_EQ(found, nullptr) << "two nodes named " << name;
                found = &n;
            }
        });
        EXPECT_NE(found, nullptr) << "no node named " << name;
        return found ? *found : tree.Root();
    }
    std::vector<std::string> NamesOf(Role role)
    {
        std::vector<std::string> names;
        Walk(tree.Root(), [&](Node& n) {
            if (n.GetRole() == role)
                names.push_back(n.Name());
        });
        return names;
    }
    Node& Of(TControl& control) { return *tree.NodeOf(control); }

    AccessibilityTree& tree;
    RecordingBridge bridge;
};

TEST_F(CipherFormAccessibilityTest, TheApplicationHoldsOneFrameNamedByItsCaption)
{
    EXPECT_EQ(tree.Root().GetRole(), Role::Application);
    EXPECT_EQ(tree.Root().Name(), "Cipherlet");
    // The never-shown frame form has no window and does not appear.
    TNeoForm* bare = nullptr;
    app->CreateForm(bare);
    const std::vector<Node*> frames = tree.Root().Children();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetRole(), Role::Frame);
    EXPECT_EQ(frames[0]->Name(), "Cipherlet");
    EXPECT_TRUE(frames[0]->GetStates().active);
    EXPECT_EQ(frames[0]->Parent(), &tree.Root());
}

TEST_F(CipherFormAccessibilityTest, RolesAndNamesOfTheControls)
{
    // Entries in tab order, each named by its label without the colon.
    EXPECT_EQ(NamesOf(Role::Entry), (std::vector<std::string>{"明文数据", "解密结果", "密钥", "密文数据"}));
    EXPECT_EQ(NamesOf(Role::PushButton), (std::vector<std::string>{"关闭", "RC4解密", "RC4加密"}));
    EXPECT_EQ(NamesOf(Role::Link).size(), 3u);
    EXPECT_EQ(Find(Role::Link, "点击获取源代码").Actions(), std::vector<std::string>{"jump"});
    EXPECT_EQ(Find(Role::PushButton, "RC4加密").Actions(), std::vector<std::string>{"click"});
    const std::vector<std::string> labels = NamesOf(Role::Label);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "密钥："), labels.end());
    // Decorative pictures are left out: the frame's panels hold only the
    // caption, the close button and (bottom) nothing.
    EXPECT_EQ(NamesOf(Role::Panel).size(), 4u);
}

TEST_F(CipherFormAccessibilityTest, EachEntryAndItsLabelAreRelated)
{
    const std::pair<TEdit*, TLabel*> pairs[] = {
        {form->edSrc, form->Label1}, {form->edOrg, form->Label2}, {form->edPass, form->Label3}, {form->edTag, form->Label4}};
    for (const auto& [edit, label] : pairs) {
        const std::vector<a11y::Relation> ofEdit = Of(*edit).Relations();
        ASSERT_EQ(ofEdit.size(), 1u) << edit->Name();
        EXPECT_EQ(ofEdit[0].kind, a11y::RelationKind::LabelledBy);
        EXPECT_EQ(ofEdit[0].target, &Of(*label));
        const std::vector<a11y::Relation> ofLabel = Of(*label).Relations();
        ASSERT_EQ(ofLabel.size(), 1u) << label->Name();
        EXPECT_EQ(ofLabel[0].kind, a11y::RelationKind::LabelFor);
        EXPECT_EQ(ofLabel[0].target, &Of(*edit));
    }
    EXPECT_TRUE(Of(*form->Label10).Relations().empty());
}

TEST_F(CipherFormAccessibilityTest, StatesOfTheFocusedEntry)
{
    const a11y::States s = Of(*form->edSrc).GetStates();
    EXPECT_TRUE(s.focused && s.focusable && s.editable && s.singleLine && s.enabled && s.showing && s.visible);
    EXPECT_FALSE(Of(*form->edPass).GetStates().focused);
    form->edPass->SetReadOnly(true);
    EXPECT_FALSE(Of(*form->edPass).GetStates().editable);
    EXPECT_FALSE(Of(*form->cbEncode).GetStates().editable);
}

TEST_F(CipherFormAccessibilityTest, AnActionRunsFromTheEventLoopNotInsideTheCall)
{
    form->edSrc->SetText("Plaintext");
    form->edPass->SetText("Key");
    bridge.Take();
    Find(Role::PushButton, "RC4加密").DoAction(0);
    EXPECT_EQ(form->edTag->Text(), "");
    app->RunDueTimers();
    EXPECT_EQ(form->edTag->Text(), "BBF316E8D940AF0AD3");
    EXPECT_EQ(bridge.Take(), (std::vector<std::string>{"insert 密文数据 0+18 BBF316E8D940AF0AD3"}));
    EXPECT_EQ(Of(*form->edTag).Text().utf8, "BBF316E8D940AF0AD3");
}

TEST_F(CipherFormAccessibilityTest, TheLinksJumpToTheirPages)
{
    for (TLabel* link : {form->Label9, form->Label10, form->Label11})
        Of(*link).DoAction(0);
    EXPECT_TRUE(headless->OpenedUrls().empty());
    app->RunDueTimers();
    EXPECT_EQ(headless->OpenedUrls().size(), 3u);
}

TEST_F(CipherFormAccessibilityTest, EditingThroughTheTreeCountsCharactersNotBytes)
{
    Node& plain = Of(*form->edSrc);
    plain.EditText(a11y::TextEdit::Replace, 0, plain.Text().characters, "你好世界");
    app->RunDueTimers();
    EXPECT_EQ(AnsiToUtf8(form->edSrc->Text()), "你好世界");
    a11y::TextState t = plain.Text();
    EXPECT_EQ(t.characters, 4);
    EXPECT_EQ(t.caret, 4);
    EXPECT_EQ(bridge.Take(), (std::vector<std::string>{"delete 明文数据 0+8 Keltmere", "insert 明文数据 0+4 你好世界",
                                                       "caret 明文数据 4"}));

    // Typed text between the two words arrives at its character offset.
    plain.Select(2, 2);
    app->RunDueTimers();
    headless->TypeText("，");
    EXPECT_EQ(bridge.Take(), (std::vector<std::string>{"caret 明文数据 2", "insert 明文数据 2+1 ，", "caret 明文数据 3"}));

    plain.Select(1, 3);
    app->RunDueTimers();
    t = plain.Text();
    EXPECT_EQ(t.selectionStart, 1);
    EXPECT_EQ(t.selectionEnd, 3);
    EXPECT_EQ(AnsiToUtf8(form->edSrc->SelText()), "好，");

    plain.EditText(a11y::TextEdit::Cut, 0, 1, "");
    plain.EditText(a11y::TextEdit::Paste, 3, 3, "");
    plain.EditText(a11y::TextEdit::Replace, 0, 1, "");
    app->RunDueTimers();
    EXPECT_EQ(headless->SystemClipboard().Text(), "你");
    EXPECT_EQ(AnsiToUtf8(form->edSrc->Text()), "，世你界");
}

TEST_F(CipherFormAccessibilityTest, FocusAndActivationAreReported)
{
    bridge.Take();
    headless->PressKey(VK_TAB);
    EXPECT_EQ(bridge.Take(), (std::vector<std::string>{"blur 明文数据", "focus 解密结果"}));
    form->edTag->SetFocus();
    EXPECT_EQ(bridge.Take(), (std::vector<std::string>{"blur 解密结果", "focus 密文数据"}));
    EXPECT_TRUE(Of(*form->edTag).GetStates().focused);
    form->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(bridge.Take(), (std::vector<std::string>{"deactivate Cipherlet"}));
    EXPECT_FALSE(Of(*form->edTag).GetStates().focused);
}

TEST_F(CipherFormAccessibilityTest, ThePictureButtonsFollowTheWindowState)
{
    // A frame with both sizing buttons: maximising swaps one for the other.
    form->SetBorderIcons(biSystemMenu | biMaximize);
    form->MaxImage->SetVisible(true);
    bridge.Take();
    EXPECT_EQ(NamesOf(Role::PushButton), (std::vector<std::string>{"最大化", "关闭", "RC4解密", "RC4加密"}));
    Find(Role::PushButton, "最大化").DoAction(0);
    app->RunDueTimers();
    EXPECT_EQ(NamesOf(Role::PushButton), (std::vector<std::string>{"还原", "关闭", "RC4解密", "RC4加密"}));
    const std::vector<std::string> events = bridge.Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "hidden 最大化"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "shown 还原"), events.end());
}

TEST_F(CipherFormAccessibilityTest, ExtentsAreInDevicePixelsAtEveryScale)
{
    for (const int scale : {1, 2, 3}) {
        headless->SetScale(scale);
        // Placed again at this scale: the window's bounds are the backend's.
        form->SetBounds(form->Left(), form->Top(), form->Width(), form->Height() + 1);
        const auto& window = static_cast<const HeadlessWindow&>(*form->Handle());
        const TRect r = form->edSrc->FormRect();
        const TRect inWindow = Of(*form->edSrc).WindowExtents();
        EXPECT_EQ(inWindow, Bounds(r.Left * scale, r.Top * scale, r.Width() * scale, r.Height() * scale)) << scale;
        EXPECT_EQ(Of(*form->edSrc).ScreenExtents(),
                  Bounds(window.Bounds().Left + inWindow.Left, window.Bounds().Top + inWindow.Top, inWindow.Width(),
                         inWindow.Height()))
            << scale;
    }
}

TEST_F(CipherFormAccessibilityTest, CharacterExtentsAndTheCharacterAtAPointAgree)
{
    form->edSrc->SetText(Utf8ToAnsi("a你b"));
    Node& plain = Of(*form->edSrc);
    const TRect field = plain.WindowExtents();
    TRect previous;
    for (int i = 0; i < 3; ++i) {
        const TRect r = plain.CharacterExtents(i, false);
        EXPECT_GT(r.Width(), 0) << i;
        EXPECT_TRUE(r.Left >= field.Left && r.Right <= field.Right && r.Top >= field.Top && r.Bottom <= field.Bottom)
            << i;
        if (i > 0) {
            EXPECT_EQ(r.Left, previous.Right) << i;
        }
        EXPECT_EQ(plain.CharacterAtPoint({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, false), i);
        const TRect onScreen = plain.CharacterExtents(i, true);
        EXPECT_EQ(plain.CharacterAtPoint({(onScreen.Left + onScreen.Right) / 2, onScreen.Top + 1}, true), i);
        previous = r;
    }
    // The Chinese character is drawn wider than the Latin ones.
    EXPECT_GT(plain.CharacterExtents(1, false).Width(), plain.CharacterExtents(0, false).Width());
    EXPECT_EQ(plain.CharacterAtPoint({field.Left - 5, field.Top + 2}, false), -1);
}

TEST_F(CipherFormAccessibilityTest, WhereTheSystemPlacesWindowsExtentsAreWindowRelative)
{
    headless->SetPlacesWindows(false);
    form->SetBounds(300, 200, form->Width(), form->Height());
    // The form's own idea of its place is not the screen's origin...
    ASSERT_TRUE(form->Left() != 0 || form->Top() != 0);
    // ...yet the extents do not use it.
    EXPECT_EQ(Of(*form->edSrc).ScreenExtents(), Of(*form->edSrc).WindowExtents());
    EXPECT_EQ(Of(*form->edSrc).WindowExtents(), form->edSrc->FormRect());
}

} // namespace
