#include "platform/a11y_windows/oleacc_library.h"

#include "platform/a11y_windows/library_function.h"

OleaccLibrary::OleaccLibrary()
    : module_(LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      lresultFromObject_(LibraryFunction<LresultFromObjectFunction>(module_, "LresultFromObject")),
      createStdAccessibleObject_(LibraryFunction<CreateStdAccessibleObjectFunction>(module_, "CreateStdAccessibleObject"))
{
}

OleaccLibrary::~OleaccLibrary()
{
    if (module_)
        FreeLibrary(module_);
}

LRESULT OleaccLibrary::LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const
{
    return lresultFromObject_ ? lresultFromObject_(iid, wParam, object) : static_cast<LRESULT>(E_FAIL);
}

HRESULT OleaccLibrary::CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object) const
{
    return createStdAccessibleObject_ ? createStdAccessibleObject_(window, objectId, iid, object) : E_FAIL;
}
