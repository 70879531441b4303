#include "platform/a11y_windows/msaa_object.h"

#include "platform/a11y_windows/bstr_text.h"
#include "platform/a11y_windows/node_search.h"

#include <string_view>

namespace {

long RoleOf(a11y::Role role)
{
    switch (role) {
    case a11y::Role::Application:
        return ROLE_SYSTEM_APPLICATION;
    case a11y::Role::Frame:
        return ROLE_SYSTEM_CLIENT;  // the client area of its window
    case a11y::Role::Panel:
        return ROLE_SYSTEM_PANE;
    case a11y::Role::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case a11y::Role::Link:
        return ROLE_SYSTEM_LINK;
    case a11y::Role::Entry:
        return ROLE_SYSTEM_TEXT;
    case a11y::Role::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

long StateOf(const a11y::Node& node)
{
    const a11y::States s = node.GetStates();
    long state = 0;
    if (!s.enabled)
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (!s.showing)
        state |= STATE_SYSTEM_INVISIBLE;
    if (s.focusable)
        state |= STATE_SYSTEM_FOCUSABLE;
    if (s.focused)
        state |= STATE_SYSTEM_FOCUSED;
    if (node.GetRole() == a11y::Role::Entry && !s.editable)
        state |= STATE_SYSTEM_READONLY;
    if (node.GetRole() == a11y::Role::Link)
        state |= STATE_SYSTEM_LINKED;
    return state;
}

// MSAA's names of the default actions, for the framework's.
std::wstring ActionName(std::string_view action)
{
    if (action == "click")
        return L"Press";
    if (action == "jump")
        return L"Jump";
    if (action == "activate")
        return L"Activate";
    std::wstring name(action.begin(), action.end());
    return name;
}

// A node's object as a VARIANT, CHILDID_SELF for `self`.
void SetObject(VARIANT* out, MsaaDirectory& bridge, a11y::Node& node, const a11y::Node* self)
{
    if (&node == self) {
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return;
    }
    MsaaObject& object = bridge.ObjectOf(node);
    object.AddRef();
    out->vt = VT_DISPATCH;
    out->pdispVal = &object;
}

}  // namespace

MsaaObject::MsaaObject(MsaaDirectory& bridge, a11y::Node& node) : bridge_(bridge), node_(&node) {}

// ---- IUnknown -------------------------------------------------------------------

HRESULT MsaaObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // __uuidof: IID_IAccessible is data oleacc.dll exports, and the
    // program loads oleacc only when the bridge starts.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MsaaObject::AddRef()
{
    return ++references_;
}

ULONG MsaaObject::Release()
{
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

// ---- IDispatch ------------------------------------------------------------------

HRESULT MsaaObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT MsaaObject::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT MsaaObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT MsaaObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// ---- IAccessible ----------------------------------------------------------------

a11y::Node* MsaaObject::Resolve(const VARIANT& child, HRESULT& error) const
{
    error = S_OK;
    if (!node_) {
        error = CO_E_OBJNOTCONNECTED;
        return nullptr;
    }
    if (child.vt != VT_I4) {
        error = E_INVALIDARG;
        return nullptr;
    }
    if (child.lVal == CHILDID_SELF)
        return node_;
    if (child.lVal < 0) {
        if (a11y::Node* node = bridge_.NodeOf(child.lVal))
            return node;
        error = E_INVALIDARG;
        return nullptr;
    }
    const std::vector<a11y::Node*> children = node_->Children();
    if (static_cast<std::size_t>(child.lVal) > children.size()) {
        error = E_INVALIDARG;
        return nullptr;
    }
    return children[static_cast<std::size_t>(child.lVal) - 1];
}

HRESULT MsaaObject::get_accParent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!node_)
        return CO_E_OBJNOTCONNECTED;
    // A frame's parent is its window, as the system describes windows.
    if (node_->GetRole() == a11y::Role::Frame) {
        const HWND window = bridge_.WindowOf(*node_);
        if (!window)
            return S_FALSE;
        return bridge_.Oleacc().CreateStdAccessibleObject(window, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    a11y::Node* up = node_->Parent();
    if (!up)
        return S_FALSE;
    MsaaObject& object = bridge_.ObjectOf(*up);
    object.AddRef();
    *parent = &object;
    return S_OK;
}

HRESULT MsaaObject::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!node_)
        return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(node_->Children().size());
    return S_OK;
}

HRESULT MsaaObject::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    MsaaObject& found = bridge_.ObjectOf(*node);
    found.AddRef();
    *object = &found;
    return S_OK;
}

HRESULT MsaaObject::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    const std::string text = node->Name();
    if (text.empty())
        return S_FALSE;
    *name = BstrFromUtf8(text);
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT MsaaObject::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    if (!node->HasText())
        return DISP_E_MEMBERNOTFOUND;
    *value = BstrFromUtf8(node->Text().utf8);
    return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT MsaaObject::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_POINTER;
    *description = nullptr;
    HRESULT error;
    return Resolve(child, error) ? S_FALSE : error;
}

HRESULT MsaaObject::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    VariantInit(role);
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    role->vt = VT_I4;
    role->lVal = RoleOf(node->GetRole());
    return S_OK;
}

HRESULT MsaaObject::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    VariantInit(state);
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    state->vt = VT_I4;
    state->lVal = StateOf(*node);
    return S_OK;
}

HRESULT MsaaObject::get_accHelp(VARIANT child, BSTR* help)
{
    if (!help)
        return E_POINTER;
    *help = nullptr;
    HRESULT error;
    return Resolve(child, error) ? S_FALSE : error;
}

HRESULT MsaaObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    if (!file || !topic)
        return E_POINTER;
    *file = nullptr;
    *topic = 0;
    HRESULT error;
    return Resolve(child, error) ? S_FALSE : error;
}

HRESULT MsaaObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_POINTER;
    *shortcut = nullptr;
    HRESULT error;
    return Resolve(child, error) ? S_FALSE : error;
}

HRESULT MsaaObject::get_accFocus(VARIANT* focused)
{
    if (!focused)
        return E_POINTER;
    VariantInit(focused);
    if (!node_)
        return CO_E_OBJNOTCONNECTED;
    if (a11y::Node* node = FocusedNodeUnder(*node_))
        SetObject(focused, bridge_, *node, node_);
    return focused->vt == VT_EMPTY ? S_FALSE : S_OK;
}

HRESULT MsaaObject::get_accSelection(VARIANT* selected)
{
    if (!selected)
        return E_POINTER;
    VariantInit(selected);
    return node_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT MsaaObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    *action = nullptr;
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    const std::vector<std::string> actions = node->Actions();
    if (actions.empty())
        return S_FALSE;
    *action = SysAllocString(ActionName(actions.front()).c_str());
    return *action ? S_OK : E_OUTOFMEMORY;
}

HRESULT MsaaObject::accSelect(long flags, VARIANT child)
{
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    // Only focus is offered: nothing here has a selection of its own.
    if (flags != SELFLAG_TAKEFOCUS)
        return E_INVALIDARG;
    if (!node->GetStates().focusable)
        return S_FALSE;
    node->GrabFocus();
    return S_OK;
}

HRESULT MsaaObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    const TRect r = node->ScreenExtents();
    *left = r.Left;
    *top = r.Top;
    *width = r.Width();
    *height = r.Height();
    return S_OK;
}

HRESULT MsaaObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    VariantInit(end);
    HRESULT error;
    a11y::Node* from = Resolve(start, error);
    if (!from)
        return error;
    a11y::Node* to = nullptr;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        const std::vector<a11y::Node*> children = from->Children();
        if (!children.empty())
            to = direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
        // A frame's siblings are other windows: the system's business.
        a11y::Node* parent = from->GetRole() == a11y::Role::Frame ? nullptr : from->Parent();
        if (parent) {
            const std::vector<a11y::Node*> siblings = parent->Children();
            for (std::size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i] != from)
                    continue;
                if (direction == NAVDIR_NEXT && i + 1 < siblings.size())
                    to = siblings[i + 1];
                if (direction == NAVDIR_PREVIOUS && i > 0)
                    to = siblings[i - 1];
            }
        }
    } else {
        return E_NOTIMPL;  // spatial directions
    }
    if (!to)
        return S_FALSE;
    SetObject(end, bridge_, *to, nullptr);
    return S_OK;
}

HRESULT MsaaObject::accHitTest(long x, long y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    VariantInit(child);
    if (!node_)
        return CO_E_OBJNOTCONNECTED;
    a11y::Node* hit = NodeAtPoint(*node_, TPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    if (!hit)
        return S_FALSE;
    SetObject(child, bridge_, *hit, node_);
    return S_OK;
}

HRESULT MsaaObject::accDoDefaultAction(VARIANT child)
{
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    if (node->Actions().empty())
        return DISP_E_MEMBERNOTFOUND;
    node->DoAction(0);
    return S_OK;
}

HRESULT MsaaObject::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;  // obsolete in MSAA itself
}

HRESULT MsaaObject::put_accValue(VARIANT child, BSTR value)
{
    HRESULT error;
    a11y::Node* node = Resolve(child, error);
    if (!node)
        return error;
    if (!node->HasText())
        return DISP_E_MEMBERNOTFOUND;
    if (!node->GetStates().editable)
        return E_ACCESSDENIED;
    node->EditText(a11y::TextEdit::Replace, 0, node->Text().characters, Utf8FromBstr(value));
    return S_OK;
}
