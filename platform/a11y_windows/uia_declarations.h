// What the bridge needs of UI Automation that mingw-w64's headers lack,
// declared from Microsoft's documented interface definitions
// (UIAutomationCore.idl, UIAutomationClient.idl, UIAutomationCoreApi.h):
// the Value and Invoke pattern providers, the identifiers of the
// properties, patterns, control types and events used, and the flat API
// of uiautomationcore.dll, which the program loads only when a client
// first asks (uia_library.h) and which has no import library here.
// mingw-w64 does declare the element providers (IRawElementProviderSimple,
// ...Fragment, ...FragmentRoot) in uiautomationcore.h.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

// ---- pattern providers ---------------------------------------------------------

// IValueProvider {C7935180-6FB3-4201-B174-7DF73ADBF64A}
MIDL_INTERFACE("c7935180-6fb3-4201-b174-7df73adbf64a")
IValueProvider : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};
__CRT_UUID_DECL(IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a)

// IInvokeProvider {54FCB24B-E18E-47A2-B4D3-ECCBE77599A2}
MIDL_INTERFACE("54fcb24b-e18e-47a2-b4d3-eccbe77599a2")
IInvokeProvider : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2)

namespace uia {

// ---- identifiers ----------------------------------------------------------------

inline constexpr PATTERNID kInvokePattern = 10000;
inline constexpr PATTERNID kValuePattern = 10002;

inline constexpr EVENTID kStructureChangedEvent = 20002;
inline constexpr EVENTID kFocusChangedEvent = 20005;
inline constexpr EVENTID kInvokedEvent = 20009;

inline constexpr PROPERTYID kRuntimeIdProperty = 30000;
inline constexpr PROPERTYID kBoundingRectangleProperty = 30001;
inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kLocalizedControlTypeProperty = 30004;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
inline constexpr PROPERTYID kIsEnabledProperty = 30010;
inline constexpr PROPERTYID kAutomationIdProperty = 30011;
inline constexpr PROPERTYID kIsControlElementProperty = 30016;
inline constexpr PROPERTYID kIsContentElementProperty = 30017;
inline constexpr PROPERTYID kLabeledByProperty = 30018;
inline constexpr PROPERTYID kIsOffscreenProperty = 30022;
inline constexpr PROPERTYID kProcessIdProperty = 30002;
inline constexpr PROPERTYID kIsPasswordProperty = 30019;
inline constexpr PROPERTYID kValueValueProperty = 30045;
inline constexpr PROPERTYID kValueIsReadOnlyProperty = 30046;

inline constexpr CONTROLTYPEID kButtonControlType = 50000;
inline constexpr CONTROLTYPEID kEditControlType = 50004;
inline constexpr CONTROLTYPEID kHyperlinkControlType = 50005;
inline constexpr CONTROLTYPEID kTextControlType = 50020;
inline constexpr CONTROLTYPEID kWindowControlType = 50032;
inline constexpr CONTROLTYPEID kPaneControlType = 50033;

// StructureChangeType
inline constexpr int kChildAdded = 0;
inline constexpr int kChildRemoved = 1;

// The first element of a fragment's runtime id: UIA adds the window's part.
inline constexpr int kAppendRuntimeId = 3;
// WM_GETOBJECT's lParam asking for a window's UI Automation provider.
inline constexpr LONG kRootObjectId = -25;

// ---- the flat API of uiautomationcore.dll ------------------------------------

using ReturnRawElementProviderFunction = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using HostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaiseAutomationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
using RaiseAutomationPropertyChangedEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, PROPERTYID, VARIANT,
                                                                    VARIANT);
using RaiseStructureChangedEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int*, int);
using DisconnectProviderFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*);

}  // namespace uia

// ---- the client side of the flat API, for programs that read the tree -----------

DECLARE_HANDLE(HUIANODE_HANDLE);

namespace uia {

enum ConditionType { kConditionTrue = 0 };
struct Condition {
    int conditionType;
};
enum TreeScope { kTreeScopeElement = 1 };
enum ElementMode { kElementModeFull = 1 };
struct CacheRequest {
    Condition* viewCondition;
    int scope;
    PROPERTYID* properties;
    int propertyCount;
    PATTERNID* patterns;
    int patternCount;
    int elementMode;
};

using Node = HUIANODE_HANDLE;
using NodeFromHandleFunction = HRESULT(WINAPI*)(HWND, Node*);
using GetPropertyValueFunction = HRESULT(WINAPI*)(Node, PROPERTYID, VARIANT*);
using NavigateFunction = HRESULT(WINAPI*)(Node, NavigateDirection, Condition*, CacheRequest*, SAFEARRAY**, BSTR*);
using NodeFromVariantFunction = HRESULT(WINAPI*)(VARIANT*, Node*);
using NodeReleaseFunction = BOOL(WINAPI*)(Node);

}  // namespace uia
