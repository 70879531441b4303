// The UI Automation face of one node: a server-side provider, a fragment of
// its window's tree, the fragment root for the window's frame, and the
// patterns its node supports: Value for entries (read and set), Invoke for
// what has an action (buttons, links, the close button).
//
// UI Automation may call from threads of its own: every call is run on the
// event loop's thread (UiaBridge::OnUiThread), where the nodes live. A
// node that leaves the tree
// disconnects its element: clients still holding it get
// UIA_E_ELEMENTNOTAVAILABLE.
#pragma once

#include "platform/a11y_windows/uia_declarations.h"
#include "platform/accessibility/accessible_node.h"

#include "platform/a11y_windows/uia_library.h"

#include <functional>

class UiaElement;

// What an element asks of the bridge that holds it (UiaBridge).
class UiaDirectory {
public:
    // The node's element (held by the directory, not referenced).
    virtual UiaElement& ElementOf(a11y::Node& node) = 0;
    virtual int RuntimeIdOf(a11y::Node& node) = 0;
    // Whether `node` is a window's fragment root, and the window and the
    // root that hold a node (null for none).
    virtual bool IsRoot(a11y::Node& node) const = 0;
    virtual HWND WindowOf(a11y::Node& node) const = 0;
    virtual a11y::Node* RootNodeOf(a11y::Node& node) const = 0;
    virtual const UiaLibrary& Library() const = 0;
    // Runs `call` on the event loop's thread, where the nodes live.
    virtual HRESULT OnUiThread(const std::function<HRESULT()>& call) const = 0;

protected:
    ~UiaDirectory() = default;
};

class UiaElement final : public IRawElementProviderSimple,
                         public IRawElementProviderFragment,
                         public IRawElementProviderFragmentRoot,
                         public IValueProvider,
                         public IInvokeProvider {
public:
    UiaElement(UiaDirectory& bridge, a11y::Node& node);

    a11y::Node* Node() const { return node_; }
    void Disconnect() { node_ = nullptr; }
    IRawElementProviderSimple* Simple() { return static_cast<IRawElementProviderSimple*>(this); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** found) override;
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override;
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* rect) override;
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override;
    HRESULT STDMETHODCALLTYPE SetFocus() override;
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override;

    // IRawElementProviderFragmentRoot (the frame's element only)
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** found) override;
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** focused) override;

    // IValueProvider (entries)
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override;

    // IInvokeProvider (nodes with an action)
    HRESULT STDMETHODCALLTYPE Invoke() override;

private:
    ~UiaElement() = default;

    // The interfaces' methods, run on the event loop's thread.
    HRESULT QueryInterfaceHere(REFIID iid, void** object);
    HRESULT GetPatternProviderHere(PATTERNID pattern, IUnknown** provider);
    HRESULT GetPropertyValueHere(PROPERTYID property, VARIANT* value);
    HRESULT get_HostRawElementProviderHere(IRawElementProviderSimple** host);
    HRESULT NavigateHere(NavigateDirection direction, IRawElementProviderFragment** found);
    HRESULT GetRuntimeIdHere(SAFEARRAY** id);
    HRESULT get_BoundingRectangleHere(UiaRect* rect);
    HRESULT GetEmbeddedFragmentRootsHere(SAFEARRAY** roots);
    HRESULT SetFocusHere();
    HRESULT get_FragmentRootHere(IRawElementProviderFragmentRoot** root);
    HRESULT ElementProviderFromPointHere(double x, double y, IRawElementProviderFragment** found);
    HRESULT GetFocusHere(IRawElementProviderFragment** focused);
    HRESULT SetValueHere(LPCWSTR value);
    HRESULT get_ValueHere(BSTR* value);
    HRESULT get_IsReadOnlyHere(BOOL* readOnly);
    HRESULT InvokeHere();

    bool IsRoot() const;
    bool HasValue() const;
    bool Invokable() const;
    // The fragment of `node`, referenced for the caller; null for none.
    IRawElementProviderFragment* FragmentOf(a11y::Node* node);

    LONG references_ = 1;
    UiaDirectory& bridge_;
    a11y::Node* node_;
};
