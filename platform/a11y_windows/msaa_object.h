// The MSAA face of one node: an IAccessible object, as older screen readers
// and the Chinese ones read a window (oleacc's AccessibleObjectFromWindow,
// AccessibleChildren, AccessibleObjectFromEvent).
//
// Every node is an object of its own (no "simple elements"). A child of
// VARIANT type VT_I4 is read as MSAA clients use it: CHILDID_SELF the object
// itself, 1 to n its children in order (what AccessibleChildren asks for),
// and a negative number the node whose WinEvents carry it (MsaaBridge::IdOf),
// which AccessibleObjectFromEvent asks the window's client object for.
//
// A node that leaves the tree disconnects its object (Disconnect): clients
// still holding it get CO_E_OBJNOTCONNECTED.
#pragma once

#include "platform/a11y_windows/oleacc_library.h"
#include "platform/accessibility/accessible_node.h"

#include <windows.h>
#include <oleacc.h>

class MsaaObject;

// What an object asks of the bridge that holds it (MsaaBridge).
class MsaaDirectory {
public:
    // The node's object (held by the directory, not referenced).
    virtual MsaaObject& ObjectOf(a11y::Node& node) = 0;
    // The node whose WinEvents carry child id `id`, or null.
    virtual a11y::Node* NodeOf(long id) const = 0;
    // The window whose client object holds `node`, or null.
    virtual HWND WindowOf(a11y::Node& node) const = 0;
    virtual const OleaccLibrary& Oleacc() const = 0;

protected:
    ~MsaaDirectory() = default;
};

class MsaaObject final : public IAccessible {
public:
    MsaaObject(MsaaDirectory& bridge, a11y::Node& node);

    a11y::Node* Node() const { return node_; }
    void Disconnect() { node_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients call IAccessible's methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~MsaaObject() = default;

    // The node `child` names from this object, or null (and `error` set).
    a11y::Node* Resolve(const VARIANT& child, HRESULT& error) const;

    ULONG references_ = 1;
    MsaaDirectory& bridge_;
    a11y::Node* node_;
};
