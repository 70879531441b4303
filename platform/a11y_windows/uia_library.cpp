#include "platform/a11y_windows/uia_library.h"

#include "platform/a11y_windows/library_function.h"

UiaLibrary::UiaLibrary()
    : module_(LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      returnRawElementProvider_(LibraryFunction<uia::ReturnRawElementProviderFunction>(module_, "UiaReturnRawElementProvider")),
      hostProviderFromHwnd_(LibraryFunction<uia::HostProviderFromHwndFunction>(module_, "UiaHostProviderFromHwnd")),
      raiseAutomationEvent_(LibraryFunction<uia::RaiseAutomationEventFunction>(module_, "UiaRaiseAutomationEvent")),
      raisePropertyChanged_(
          LibraryFunction<uia::RaiseAutomationPropertyChangedEventFunction>(module_, "UiaRaiseAutomationPropertyChangedEvent")),
      raiseStructureChanged_(LibraryFunction<uia::RaiseStructureChangedEventFunction>(module_, "UiaRaiseStructureChangedEvent")),
      disconnectProvider_(LibraryFunction<uia::DisconnectProviderFunction>(module_, "UiaDisconnectProvider"))
{
}

UiaLibrary::~UiaLibrary()
{
    if (module_)
        FreeLibrary(module_);
}

LRESULT UiaLibrary::ReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                             IRawElementProviderSimple* root) const
{
    const Call call(*this);
    return returnRawElementProvider_ ? returnRawElementProvider_(window, wParam, lParam, root) : 0;
}

HRESULT UiaLibrary::HostProviderFromHwnd(HWND window, IRawElementProviderSimple** host) const
{
    const Call call(*this);
    return hostProviderFromHwnd_ ? hostProviderFromHwnd_(window, host) : E_FAIL;
}

void UiaLibrary::RaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID event) const
{
    const Call call(*this);
    if (raiseAutomationEvent_)
        raiseAutomationEvent_(element, event);
}

void UiaLibrary::RaisePropertyChanged(IRawElementProviderSimple* element, PROPERTYID property, VARIANT before,
                                      VARIANT after) const
{
    const Call call(*this);
    if (raisePropertyChanged_)
        raisePropertyChanged_(element, property, before, after);
}

void UiaLibrary::RaiseStructureChanged(IRawElementProviderSimple* element, int change, int* runtimeId,
                                       int length) const
{
    const Call call(*this);
    if (raiseStructureChanged_)
        raiseStructureChanged_(element, change, runtimeId, length);
}

void UiaLibrary::DisconnectProvider(IRawElementProviderSimple* element) const
{
    const Call call(*this);
    if (disconnectProvider_)
        disconnectProvider_(element);
}
