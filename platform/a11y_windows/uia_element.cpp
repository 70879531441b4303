#include "platform/a11y_windows/uia_element.h"

#include "platform/a11y_windows/bstr_text.h"
#include "platform/a11y_windows/node_search.h"

#include <cmath>

namespace {

// UIA_E_ELEMENTNOTAVAILABLE and UIA_E_ELEMENTNOTENABLED.
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200);

CONTROLTYPEID ControlTypeOf(a11y::Role role)
{
    switch (role) {
    case a11y::Role::Application:
    case a11y::Role::Frame:
        return uia::kWindowControlType;
    case a11y::Role::Panel:
        return uia::kPaneControlType;
    case a11y::Role::Label:
        return uia::kTextControlType;
    case a11y::Role::Link:
        return uia::kHyperlinkControlType;
    case a11y::Role::Entry:
        return uia::kEditControlType;
    case a11y::Role::PushButton:
        return uia::kButtonControlType;
    }
    return uia::kPaneControlType;
}

void SetBool(VARIANT* value, bool b)
{
    value->vt = VT_BOOL;
    value->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

UiaElement::UiaElement(UiaDirectory& bridge, a11y::Node& node) : bridge_(bridge), node_(&node) {}

bool UiaElement::IsRoot() const
{
    return node_ && bridge_.IsRoot(*node_);
}

bool UiaElement::HasValue() const
{
    return node_ && node_->HasText();
}

bool UiaElement::Invokable() const
{
    return node_ && !node_->Actions().empty() && node_->GetRole() != a11y::Role::Entry;
}

IRawElementProviderFragment* UiaElement::FragmentOf(a11y::Node* node)
{
    if (!node)
        return nullptr;
    UiaElement& element = bridge_.ElementOf(*node);
    element.AddRef();
    return static_cast<IRawElementProviderFragment*>(&element);
}

// ---- the entry points: on the event loop's thread ------------------------------

HRESULT UiaElement::QueryInterface(REFIID iid, void** object)
{
    return bridge_.OnUiThread([&] { return QueryInterfaceHere(iid, object); });
}

HRESULT UiaElement::GetPatternProvider(PATTERNID pattern, IUnknown** provider)
{
    return bridge_.OnUiThread([&] { return GetPatternProviderHere(pattern, provider); });
}

HRESULT UiaElement::GetPropertyValue(PROPERTYID property, VARIANT* value)
{
    return bridge_.OnUiThread([&] { return GetPropertyValueHere(property, value); });
}

HRESULT UiaElement::get_HostRawElementProvider(IRawElementProviderSimple** host)
{
    return bridge_.OnUiThread([&] { return get_HostRawElementProviderHere(host); });
}

HRESULT UiaElement::Navigate(NavigateDirection direction, IRawElementProviderFragment** found)
{
    return bridge_.OnUiThread([&] { return NavigateHere(direction, found); });
}

HRESULT UiaElement::GetRuntimeId(SAFEARRAY** id)
{
    return bridge_.OnUiThread([&] { return GetRuntimeIdHere(id); });
}

HRESULT UiaElement::get_BoundingRectangle(UiaRect* rect)
{
    return bridge_.OnUiThread([&] { return get_BoundingRectangleHere(rect); });
}

HRESULT UiaElement::GetEmbeddedFragmentRoots(SAFEARRAY** roots)
{
    return bridge_.OnUiThread([&] { return GetEmbeddedFragmentRootsHere(roots); });
}

HRESULT UiaElement::SetFocus()
{
    return bridge_.OnUiThread([&] { return SetFocusHere(); });
}

HRESULT UiaElement::get_FragmentRoot(IRawElementProviderFragmentRoot** root)
{
    return bridge_.OnUiThread([&] { return get_FragmentRootHere(root); });
}

HRESULT UiaElement::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** found)
{
    return bridge_.OnUiThread([&] { return ElementProviderFromPointHere(x, y, found); });
}

HRESULT UiaElement::GetFocus(IRawElementProviderFragment** focused)
{
    return bridge_.OnUiThread([&] { return GetFocusHere(focused); });
}

HRESULT UiaElement::SetValue(LPCWSTR value)
{
    return bridge_.OnUiThread([&] { return SetValueHere(value); });
}

HRESULT UiaElement::get_Value(BSTR* value)
{
    return bridge_.OnUiThread([&] { return get_ValueHere(value); });
}

HRESULT UiaElement::get_IsReadOnly(BOOL* readOnly)
{
    return bridge_.OnUiThread([&] { return get_IsReadOnlyHere(readOnly); });
}

HRESULT UiaElement::Invoke()
{
    return bridge_.OnUiThread([&] { return InvokeHere(); });
}

// ---- IUnknown -------------------------------------------------------------------

HRESULT UiaElement::QueryInterfaceHere(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IRawElementProviderSimple)))
        *object = static_cast<IRawElementProviderSimple*>(this);
    else if (IsEqualIID(iid, __uuidof(IRawElementProviderFragment)))
        *object = static_cast<IRawElementProviderFragment*>(this);
    else if (IsEqualIID(iid, __uuidof(IRawElementProviderFragmentRoot)) && IsRoot())
        *object = static_cast<IRawElementProviderFragmentRoot*>(this);
    else if (IsEqualIID(iid, __uuidof(IValueProvider)) && HasValue())
        *object = static_cast<IValueProvider*>(this);
    else if (IsEqualIID(iid, __uuidof(IInvokeProvider)) && Invokable())
        *object = static_cast<IInvokeProvider*>(this);
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG UiaElement::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG UiaElement::Release()
{
    const auto left = static_cast<ULONG>(InterlockedDecrement(&references_));
    if (left == 0)
        delete this;
    return left;
}

// ---- IRawElementProviderSimple ------------------------------------------------

HRESULT UiaElement::get_ProviderOptions(ProviderOptions* options)
{
    if (!options)
        return E_POINTER;
    // Not UseComThreading: Wine 8 then deadlocks between its provider thread
    // and the apartment; the calls are brought to the event loop's thread
    // here instead (UiaBridge::OnUiThread).
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
}

HRESULT UiaElement::GetPatternProviderHere(PATTERNID pattern, IUnknown** provider)
{
    if (!provider)
        return E_POINTER;
    *provider = nullptr;
    if (!node_)
        return kElementNotAvailable;
    if (pattern == uia::kValuePattern && HasValue())
        *provider = static_cast<IValueProvider*>(this);
    else if (pattern == uia::kInvokePattern && Invokable())
        *provider = static_cast<IInvokeProvider*>(this);
    if (*provider)
        AddRef();
    return S_OK;
}

HRESULT UiaElement::GetPropertyValueHere(PROPERTYID property, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    VariantInit(value);
    if (!node_)
        return kElementNotAvailable;
    const a11y::States states = node_->GetStates();
    switch (property) {
    case uia::kControlTypeProperty:
        value->vt = VT_I4;
        value->lVal = ControlTypeOf(node_->GetRole());
        break;
    case uia::kNameProperty:
        value->vt = VT_BSTR;
        value->bstrVal = BstrFromUtf8(node_->Name());
        break;
    case uia::kHasKeyboardFocusProperty:
        SetBool(value, states.focused);
        break;
    case uia::kIsKeyboardFocusableProperty:
        SetBool(value, states.focusable);
        break;
    case uia::kIsEnabledProperty:
        SetBool(value, states.enabled);
        break;
    case uia::kIsOffscreenProperty:
        SetBool(value, !states.showing);
        break;
    case uia::kIsPasswordProperty:
        SetBool(value, false);
        break;
    case uia::kIsControlElementProperty:
    case uia::kIsContentElementProperty:
        SetBool(value, true);
        break;
    case uia::kLabeledByProperty:
        for (const a11y::Relation& relation : node_->Relations())
            if (relation.kind == a11y::RelationKind::LabelledBy && relation.target) {
                UiaElement& label = bridge_.ElementOf(*relation.target);
                label.AddRef();
                value->vt = VT_UNKNOWN;
                value->punkVal = label.Simple();
                break;
            }
        break;
    default:
        break;  // VT_EMPTY: the host or UIA's default answers
    }
    return S_OK;
}

HRESULT UiaElement::get_HostRawElementProviderHere(IRawElementProviderSimple** host)
{
    if (!host)
        return E_POINTER;
    *host = nullptr;
    if (!node_)
        return kElementNotAvailable;
    if (!IsRoot())
        return S_OK;
    return bridge_.Library().HostProviderFromHwnd(bridge_.WindowOf(*node_), host);
}

// ---- IRawElementProviderFragment -----------------------------------------------

HRESULT UiaElement::NavigateHere(NavigateDirection direction, IRawElementProviderFragment** found)
{
    if (!found)
        return E_POINTER;
    *found = nullptr;
    if (!node_)
        return kElementNotAvailable;
    // The window's own parent and siblings are the host's business.
    const bool root = IsRoot();
    switch (direction) {
    case NavigateDirection_Parent:
        if (!root)
            *found = FragmentOf(node_->Parent());
        break;
    case NavigateDirection_FirstChild:
    case NavigateDirection_LastChild: {
        const std::vector<a11y::Node*> children = node_->Children();
        if (!children.empty())
            *found = FragmentOf(direction == NavigateDirection_FirstChild ? children.front() : children.back());
        break;
    }
    case NavigateDirection_NextSibling:
    case NavigateDirection_PreviousSibling: {
        a11y::Node* parent = root ? nullptr : node_->Parent();
        if (!parent)
            break;
        const std::vector<a11y::Node*> siblings = parent->Children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != node_)
                continue;
            if (direction == NavigateDirection_NextSibling && i + 1 < siblings.size())
                *found = FragmentOf(siblings[i + 1]);
            if (direction == NavigateDirection_PreviousSibling && i > 0)
                *found = FragmentOf(siblings[i - 1]);
        }
        break;
    }
    }
    return S_OK;
}

HRESULT UiaElement::GetRuntimeIdHere(SAFEARRAY** id)
{
    if (!id)
        return E_POINTER;
    *id = nullptr;
    if (!node_)
        return kElementNotAvailable;
    if (IsRoot())
        return S_OK;  // the host's, from the window
    const int parts[] = {uia::kAppendRuntimeId, bridge_.RuntimeIdOf(*node_)};
    *id = SafeArrayCreateVector(VT_I4, 0, 2);
    if (!*id)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < 2; ++i)
        SafeArrayPutElement(*id, &i, const_cast<int*>(&parts[i]));
    return S_OK;
}

HRESULT UiaElement::get_BoundingRectangleHere(UiaRect* rect)
{
    if (!rect)
        return E_POINTER;
    *rect = UiaRect{};
    if (!node_)
        return kElementNotAvailable;
    if (IsRoot())
        return S_OK;  // the host gives the window's
    const TRect r = node_->ScreenExtents();
    *rect = UiaRect{static_cast<double>(r.Left), static_cast<double>(r.Top), static_cast<double>(r.Width()),
                    static_cast<double>(r.Height())};
    return S_OK;
}

HRESULT UiaElement::GetEmbeddedFragmentRootsHere(SAFEARRAY** roots)
{
    if (!roots)
        return E_POINTER;
    *roots = nullptr;
    return node_ ? S_OK : kElementNotAvailable;
}

HRESULT UiaElement::SetFocusHere()
{
    if (!node_)
        return kElementNotAvailable;
    if (!node_->GetStates().focusable)
        return IsRoot() ? S_OK : kElementNotEnabled;
    node_->GrabFocus();
    return S_OK;
}

HRESULT UiaElement::get_FragmentRootHere(IRawElementProviderFragmentRoot** root)
{
    if (!root)
        return E_POINTER;
    *root = nullptr;
    if (!node_)
        return kElementNotAvailable;
    a11y::Node* frame = bridge_.RootNodeOf(*node_);
    if (!frame)
        return S_OK;
    UiaElement& element = bridge_.ElementOf(*frame);
    element.AddRef();
    *root = static_cast<IRawElementProviderFragmentRoot*>(&element);
    return S_OK;
}

// ---- IRawElementProviderFragmentRoot --------------------------------------------

HRESULT UiaElement::ElementProviderFromPointHere(double x, double y, IRawElementProviderFragment** found)
{
    if (!found)
        return E_POINTER;
    *found = nullptr;
    if (!node_)
        return kElementNotAvailable;
    const TPoint point{static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y))};
    a11y::Node* hit = NodeAtPoint(*node_, point);
    if (hit && hit != node_)
        *found = FragmentOf(hit);
    return S_OK;
}

HRESULT UiaElement::GetFocusHere(IRawElementProviderFragment** focused)
{
    if (!focused)
        return E_POINTER;
    *focused = nullptr;
    if (!node_)
        return kElementNotAvailable;
    a11y::Node* node = FocusedNodeUnder(*node_);
    if (node && node != node_)
        *focused = FragmentOf(node);
    return S_OK;
}

// ---- IValueProvider -------------------------------------------------------------

HRESULT UiaElement::SetValueHere(LPCWSTR value)
{
    if (!HasValue())
        return kElementNotAvailable;
    if (!node_->GetStates().editable || !node_->GetStates().enabled)
        return kElementNotEnabled;
    BSTR text = SysAllocString(value ? value : L"");
    const std::string utf8 = Utf8FromBstr(text);
    SysFreeString(text);
    node_->EditText(a11y::TextEdit::Replace, 0, node_->Text().characters, utf8);
    return S_OK;
}

HRESULT UiaElement::get_ValueHere(BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    if (!HasValue())
        return kElementNotAvailable;
    *value = BstrFromUtf8(node_->Text().utf8);
    return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT UiaElement::get_IsReadOnlyHere(BOOL* readOnly)
{
    if (!readOnly)
        return E_POINTER;
    *readOnly = TRUE;
    if (!HasValue())
        return kElementNotAvailable;
    *readOnly = node_->GetStates().editable ? FALSE : TRUE;
    return S_OK;
}

// ---- IInvokeProvider ------------------------------------------------------------

HRESULT UiaElement::InvokeHere()
{
    if (!Invokable())
        return kElementNotAvailable;
    if (!node_->GetStates().enabled)
        return kElementNotEnabled;
    node_->DoAction(0);
    bridge_.Library().RaiseAutomationEvent(Simple(), uia::kInvokedEvent);
    return S_OK;
}
