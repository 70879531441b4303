// The UI Automation providers in the program's own process, where their
// patterns can be called (Wine's client API does not reach them): the
// element of each node, queried for its interfaces and called as a client
// would, over the cipher form on the headless backend.
#include "platform/a11y_windows/uia_bridge.h"
#include "platform/a11y_windows/uia_element.h"
#include "tests/windows/cipher_form_nodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every node under `node`, depth first.
void Walk(a11y::Node& node, const std::function<void(a11y::Node&)>& visit)
{
    visit(node);
    for (a11y::Node* child : node.Children())
        Walk(*child, visit);
}

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                                   nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

class UiaProviders : public ::testing::Test {
protected:
    UiaProviders() { bridge.RootOf(nodes.Frame(), nullptr); }

    UiaElement& Element(a11y::Role role, const std::string& name)
    {
        a11y::Node* found = nullptr;
        Walk(nodes.Frame(), [&](a11y::Node& n) {
            if (n.GetRole() == role && n.Name() == name)
                found = &n;
        });
        EXPECT_NE(found, nullptr) << name;
        return bridge.ElementOf(found ? *found : nodes.Frame());
    }

    template <typename Interface>
    Interface* Query(UiaElement& element)
    {
        Interface* result = nullptr;
        element.QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(&result));
        return result;
    }

    int ControlType(IRawElementProviderSimple* element)
    {
        VARIANT v;
        VariantInit(&v);
        element->GetPropertyValue(uia::kControlTypeProperty, &v);
        return v.vt == VT_I4 ? v.lVal : 0;
    }

    std::wstring Name(IRawElementProviderSimple* element)
    {
        VARIANT v;
        VariantInit(&v);
        element->GetPropertyValue(uia::kNameProperty, &v);
        std::wstring name = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"";
        VariantClear(&v);
        return name;
    }

    CipherFormNodes nodes;
    UiaBridge bridge;
};

TEST_F(UiaProviders, TheFieldsGiveAndTakeTheirValue)
{
    for (const char* field : {"明文数据", "密钥", "密文数据", "解密结果"}) {
        IValueProvider* value = Query<IValueProvider>(Element(a11y::Role::Entry, field));
        ASSERT_NE(value, nullptr) << field;
        BOOL readOnly = TRUE;
        EXPECT_EQ(value->get_IsReadOnly(&readOnly), S_OK);
        EXPECT_FALSE(readOnly) << field;
        value->Release();
    }
    IValueProvider* text = Query<IValueProvider>(Element(a11y::Role::Entry, "明文数据"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->SetValue(L"你好，€"), S_OK);
    nodes.RunPosted();
    EXPECT_EQ(nodes.FieldText("edSrc"), "你好，€");
    BSTR got = nullptr;
    ASSERT_EQ(text->get_Value(&got), S_OK);
    EXPECT_EQ(std::wstring(got), L"你好，€");
    SysFreeString(got);
    text->Release();
    // Neither a label nor a button has a value.
    EXPECT_EQ(Query<IValueProvider>(Element(a11y::Role::Label, "密钥：")), nullptr);
    EXPECT_EQ(Query<IValueProvider>(Element(a11y::Role::PushButton, "RC4加密")), nullptr);
}

TEST_F(UiaProviders, InvokingRc4EncryptFillsTheCiphertext)
{
    IValueProvider* text = Query<IValueProvider>(Element(a11y::Role::Entry, "明文数据"));
    IValueProvider* key = Query<IValueProvider>(Element(a11y::Role::Entry, "密钥"));
    ASSERT_TRUE(text && key);
    text->SetValue(L"Plaintext 明文");
    key->SetValue(L"钥匙");
    nodes.RunPosted();
    IUnknown* pattern = nullptr;
    ASSERT_EQ(Element(a11y::Role::PushButton, "RC4加密").GetPatternProvider(uia::kInvokePattern, &pattern), S_OK);
    ASSERT_NE(pattern, nullptr);
    IInvokeProvider* invoke = nullptr;
    ASSERT_EQ(pattern->QueryInterface(__uuidof(IInvokeProvider), reinterpret_cast<void**>(&invoke)), S_OK);
    EXPECT_EQ(invoke->Invoke(), S_OK);
    nodes.RunPosted();
    EXPECT_EQ(nodes.FieldText("edTag"), CipherFormNodes::Ciphertext("Plaintext 明文", "钥匙"));
    invoke->Release();
    pattern->Release();
    text->Release();
    key->Release();
    // The links and the close button are invoked too; the fields are not.
    for (const auto& [role, name] : {std::pair{a11y::Role::Link, "点击获取源代码"}, {a11y::Role::PushButton, "关闭"}})
        EXPECT_NE(Query<IInvokeProvider>(Element(role, name)), nullptr) << name;
    EXPECT_EQ(Query<IInvokeProvider>(Element(a11y::Role::Entry, "密钥")), nullptr);
}

TEST_F(UiaProviders, NavigationControlTypesAndFocus)
{
    // The frame is the fragment root, a Window; its first child a Pane.
    UiaElement& root = bridge.ElementOf(nodes.Frame());
    IRawElementProviderFragmentRoot* fragmentRoot = Query<IRawElementProviderFragmentRoot>(root);
    ASSERT_NE(fragmentRoot, nullptr);
    EXPECT_EQ(ControlType(root.Simple()), uia::kWindowControlType);
    // Every field's fragment leads back to the root, and its parent's
    // children include it.
    UiaElement& keyField = Element(a11y::Role::Entry, "密钥");
    EXPECT_EQ(ControlType(keyField.Simple()), uia::kEditControlType);
    EXPECT_EQ(Name(keyField.Simple()), L"密钥");
    IRawElementProviderFragmentRoot* itsRoot = nullptr;
    ASSERT_EQ(keyField.get_FragmentRoot(&itsRoot), S_OK);
    EXPECT_EQ(itsRoot, fragmentRoot);
    itsRoot->Release();
    // Children in order: first child, then next siblings.
    std::vector<std::wstring> byNavigation;
    IRawElementProviderFragment* parent = nullptr;
    keyField.Navigate(NavigateDirection_Parent, &parent);
    ASSERT_NE(parent, nullptr);
    IRawElementProviderFragment* child = nullptr;
    parent->Navigate(NavigateDirection_FirstChild, &child);
    while (child) {
        IRawElementProviderSimple* simple = nullptr;
        child->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&simple));
        byNavigation.push_back(Name(simple));
        simple->Release();
        IRawElementProviderFragment* next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
    parent->Release();
    std::vector<std::wstring> byChildren;
    for (a11y::Node* n : keyField.Node()->Parent()->Children())
        byChildren.push_back(Wide(n->Name()));
    EXPECT_EQ(byNavigation, byChildren);
    // The label names the field.
    VARIANT labeledBy;
    VariantInit(&labeledBy);
    keyField.GetPropertyValue(uia::kLabeledByProperty, &labeledBy);
    ASSERT_EQ(labeledBy.vt, VT_UNKNOWN);
    IRawElementProviderSimple* label = nullptr;
    labeledBy.punkVal->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&label));
    EXPECT_EQ(Name(label), L"密钥：");
    label->Release();
    VariantClear(&labeledBy);
    // Focus moves where SetFocus puts it, and the root reports it.
    EXPECT_EQ(keyField.SetFocus(), S_OK);
    nodes.RunPosted();
    VARIANT focused;
    VariantInit(&focused);
    keyField.GetPropertyValue(uia::kHasKeyboardFocusProperty, &focused);
    EXPECT_EQ(focused.vt, VT_BOOL);
    EXPECT_EQ(focused.boolVal, VARIANT_TRUE);
    IRawElementProviderFragment* focus = nullptr;
    ASSERT_EQ(fragmentRoot->GetFocus(&focus), S_OK);
    IRawElementProviderSimple* focusSimple = nullptr;
    ASSERT_NE(focus, nullptr);
    focus->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&focusSimple));
    EXPECT_EQ(Name(focusSimple), L"密钥");
    focusSimple->Release();
    focus->Release();
    // Bounding rectangles are the node's on the screen; the point in the
    // middle of RC4加密 is that button.
    UiaElement& encrypt = Element(a11y::Role::PushButton, "RC4加密");
    UiaRect rect{};
    encrypt.get_BoundingRectangle(&rect);
    const TRect extents = encrypt.Node()->ScreenExtents();
    EXPECT_EQ(rect.left, extents.Left);
    EXPECT_EQ(rect.top, extents.Top);
    EXPECT_EQ(rect.width, extents.Width());
    EXPECT_EQ(rect.height, extents.Height());
    IRawElementProviderFragment* hit = nullptr;
    fragmentRoot->ElementProviderFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2, &hit);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(static_cast<IRawElementProviderFragment*>(&encrypt), hit);
    hit->Release();
    fragmentRoot->Release();
}

TEST_F(UiaProviders, ARemovedNodesElementAnswersThatItIsGone)
{
    UiaElement& field = Element(a11y::Role::Entry, "密钥");
    field.AddRef();
    bridge.NodeRemoved(*field.Node());
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(field.GetPropertyValue(uia::kNameProperty, &v), static_cast<HRESULT>(0x80040201));
    BSTR value = nullptr;
    EXPECT_EQ(field.get_Value(&value), static_cast<HRESULT>(0x80040201));
    field.Release();
}

}  // namespace
