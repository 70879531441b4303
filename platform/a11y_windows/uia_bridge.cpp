#include "platform/a11y_windows/uia_bridge.h"

#include "platform/a11y_windows/bstr_text.h"
#include "platform/a11y_windows/uia_element.h"

namespace {

constexpr UINT kRunCall = WM_APP + 1;
constexpr wchar_t kDispatcherClass[] = L"CipherletUiaDispatcher";

LRESULT CALLBACK DispatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunCall)
        return (*reinterpret_cast<const std::function<HRESULT()>*>(lParam))();
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeDispatcher()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DispatcherProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kDispatcherClass;
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    return CreateWindowExW(0, kDispatcherClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                           nullptr);
}

}  // namespace

UiaBridge::UiaBridge() : uiThread_(GetCurrentThreadId()), dispatcher_(MakeDispatcher()) {}

HRESULT UiaBridge::OnUiThread(const std::function<HRESULT()>& call) const
{
    // While the event loop's thread is inside a call into UI Automation,
    // UI Automation may call the providers from its own thread and wait for
    // the answer there: the loop's thread is parked, so the call runs here
    // (waiting for that thread would deadlock until the timeout).
    if (GetCurrentThreadId() == uiThread_ || !dispatcher_ || library_.Busy())
        return call();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(dispatcher_, kRunCall, 0, reinterpret_cast<LPARAM>(&call), SMTO_NORMAL, 10000, &result))
        return static_cast<HRESULT>(0x80131505);  // UIA_E_TIMEOUT
    return static_cast<HRESULT>(result);
}

UiaBridge::~UiaBridge()
{
    for (auto& [node, element] : elements_) {
        element->Disconnect();
        library_.DisconnectProvider(element->Simple());
        element->Release();
    }
    if (dispatcher_)
        DestroyWindow(dispatcher_);
}

UiaElement& UiaBridge::RootOf(a11y::Node& frame, HWND window)
{
    windows_[&frame] = window;
    return ElementOf(frame);
}

UiaElement& UiaBridge::ElementOf(a11y::Node& node)
{
    auto [it, made] = elements_.try_emplace(&node, nullptr);
    if (made)
        it->second = new UiaElement(*this, node);
    return *it->second;
}

int UiaBridge::RuntimeIdOf(a11y::Node& node)
{
    auto [it, made] = runtimeIds_.try_emplace(&node, 0);
    if (made)
        it->second = ++lastRuntimeId_;
    return it->second;
}

a11y::Node* UiaBridge::RootNodeOf(a11y::Node& node) const
{
    for (a11y::Node* n = &node; n; n = n->Parent())
        if (windows_.count(n))
            return n;
    return nullptr;
}

HWND UiaBridge::WindowOf(a11y::Node& node) const
{
    a11y::Node* root = RootNodeOf(node);
    return root ? windows_.at(root) : nullptr;
}

void UiaBridge::FocusChanged(a11y::Node& node, bool focused)
{
    if (focused && RootNodeOf(node))
        library_.RaiseAutomationEvent(ElementOf(node).Simple(), uia::kFocusChangedEvent);
}

void UiaBridge::WindowActivated(a11y::Node&, bool) {}

void UiaBridge::ValueChanged(a11y::Node& node)
{
    if (!RootNodeOf(node))
        return;
    VARIANT before;
    VariantInit(&before);
    VARIANT after;
    VariantInit(&after);
    after.vt = VT_BSTR;
    after.bstrVal = BstrFromUtf8(node.Text().utf8);
    library_.RaisePropertyChanged(ElementOf(node).Simple(), uia::kValueValueProperty, before, after);
    VariantClear(&after);
}

void UiaBridge::TextInserted(a11y::Node& node, int, int, const std::string&)
{
    ValueChanged(node);
}

void UiaBridge::TextDeleted(a11y::Node& node, int, int, const std::string&)
{
    ValueChanged(node);
}

void UiaBridge::CaretMoved(a11y::Node&, int) {}

void UiaBridge::VisibilityChanged(a11y::Node& node, bool visible)
{
    a11y::Node* parent = node.Parent();
    if (!parent || !RootNodeOf(*parent))
        return;
    int id[] = {uia::kAppendRuntimeId, RuntimeIdOf(node)};
    library_.RaiseStructureChanged(ElementOf(*parent).Simple(), visible ? uia::kChildAdded : uia::kChildRemoved, id,
                                   2);
}

void UiaBridge::NodeRemoved(a11y::Node& node)
{
    if (const auto it = elements_.find(&node); it != elements_.end()) {
        it->second->Disconnect();
        library_.DisconnectProvider(it->second->Simple());
        it->second->Release();
        elements_.erase(it);
    }
    runtimeIds_.erase(&node);
    windows_.erase(&node);
}
