// oleacc.dll, loaded when the bridge starts rather than by every start of
// the program: the two functions the bridge's server side needs.
#pragma once

#include <windows.h>
#include <oleacc.h>

class OleaccLibrary {
public:
    OleaccLibrary();
    ~OleaccLibrary();
    OleaccLibrary(const OleaccLibrary&) = delete;
    OleaccLibrary& operator=(const OleaccLibrary&) = delete;

    // As oleacc's functions; errors (E_FAIL, or 0 from LresultFromObject's
    // failing HRESULT) when the library could not be loaded.
    LRESULT LresultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const;
    HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object) const;

private:
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);

    HMODULE module_;
    LresultFromObjectFunction lresultFromObject_ = nullptr;
    CreateStdAccessibleObjectFunction createStdAccessibleObject_ = nullptr;
};
