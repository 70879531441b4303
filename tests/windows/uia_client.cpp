// uia_client PROGRAM
// The program's UI Automation tree from another process through
// uiautomationcore's flat client API, as Wine 8 implements it
// (UiaNodeFromHandle, UiaGetPropertyValue, UiaNavigate): starts PROGRAM,
// walks its window's tree by first child and next sibling, and checks the
// control types and names and their order against what the form holds.
// (Wine implements no pattern calls through this API; the patterns are
// tested in the program's own process, uia_providers_test.cpp.)
//
// Prints the tree and one line per check; exit status 0 when all hold.
#include "platform/a11y_windows/uia_declarations.h"
#include "tests/windows/msaa_reader.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using msaa_reader::Check;
using msaa_reader::Failures;
using msaa_reader::Narrow;


struct Api {
    HMODULE module = LoadLibraryW(L"uiautomationcore.dll");
    template <typename F>
    F Get(const char* name) const
    {
        return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    }
    uia::NodeFromHandleFunction nodeFromHandle = Get<uia::NodeFromHandleFunction>("UiaNodeFromHandle");
    uia::GetPropertyValueFunction getPropertyValue = Get<uia::GetPropertyValueFunction>("UiaGetPropertyValue");
    uia::NavigateFunction navigate = Get<uia::NavigateFunction>("UiaNavigate");
    uia::NodeFromVariantFunction nodeFromVariant = Get<uia::NodeFromVariantFunction>("UiaHUiaNodeFromVariant");
    uia::NodeReleaseFunction nodeRelease = Get<uia::NodeReleaseFunction>("UiaNodeRelease");
};

struct Item {
    int depth;
    int controlType;
    std::wstring name;
};

int ControlType(const Api& api, uia::Node node)
{
    VARIANT v;
    VariantInit(&v);
    api.getPropertyValue(node, uia::kControlTypeProperty, &v);
    const int type = v.vt == VT_I4 ? v.lVal : 0;
    VariantClear(&v);
    return type;
}

std::wstring Name(const Api& api, uia::Node node)
{
    VARIANT v;
    VariantInit(&v);
    api.getPropertyValue(node, uia::kNameProperty, &v);
    std::wstring name = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"";
    VariantClear(&v);
    return name;
}

// The node `direction` of `node` leads to, or null.
uia::Node Step(const Api& api, uia::Node node, NavigateDirection direction)
{
    uia::Condition all{uia::kConditionTrue};
    uia::CacheRequest request{&all, uia::kTreeScopeElement, nullptr, 0, nullptr, 0, uia::kElementModeFull};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    uia::Node next = nullptr;
    if (SUCCEEDED(api.navigate(node, direction, &all, &request, &data, &structure)) && data) {
        LONG at[2] = {0, 0};
        VARIANT element;
        VariantInit(&element);
        if (SUCCEEDED(SafeArrayGetElement(data, at, &element)))
            api.nodeFromVariant(&element, &next);
        // The node is handed over: the variant is not cleared.
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return next;
}

void Walk(const Api& api, uia::Node node, int depth, std::vector<Item>& items)
{
    items.push_back({depth, ControlType(api, node), Name(api, node)});
    for (uia::Node child = Step(api, node, NavigateDirection_FirstChild); child;) {
        Walk(api, child, depth + 1, items);
        uia::Node next = Step(api, child, NavigateDirection_NextSibling);
        api.nodeRelease(child);
        child = next;
    }
}

std::string TypeName(int type)
{
    switch (type) {
    case uia::kWindowControlType:
        return "Window";
    case uia::kPaneControlType:
        return "Pane";
    case uia::kTextControlType:
        return "Text";
    case uia::kEditControlType:
        return "Edit";
    case uia::kButtonControlType:
        return "Button";
    case uia::kHyperlinkControlType:
        return "Hyperlink";
    }
    return std::to_string(type);
}

std::vector<std::wstring> NamesOf(const std::vector<Item>& items, int type)
{
    std::vector<std::wstring> names;
    for (const Item& item : items)
        if (item.controlType == type)
            names.push_back(item.name);
    return names;
}

// Ends the test with a failure when the walk has not ended in 60 s (a
// call into UI Automation that never returns), ending the program too.
DWORD WINAPI Watchdog(void* program)
{
    Sleep(60000);
    std::printf("FAIL the walk did not end within 60 s: a UI Automation call did not return\n");
    std::fflush(stdout);
    TerminateProcess(static_cast<HANDLE>(program), 1);
    ExitProcess(1);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: uia_client PROGRAM\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Api api;
    Check(api.nodeFromHandle && api.getPropertyValue && api.navigate && api.nodeFromVariant && api.nodeRelease,
          "uiautomationcore's flat client API");
    PROCESS_INFORMATION process{};
    if (!api.navigate || !msaa_reader::Start(argv[1], process))
        return 1;
    CloseHandle(CreateThread(nullptr, 0, Watchdog, process.hProcess, 0, nullptr));
    const HWND window = msaa_reader::WaitForWindow(process.dwProcessId);
    Check(window != nullptr, "the window shows");
    uia::Node root = nullptr;
    if (window)
        Check(SUCCEEDED(api.nodeFromHandle(window, &root)) && root, "UiaNodeFromHandle gives the window's node");
    std::vector<Item> items;
    if (root) {
        Walk(api, root, 0, items);
        api.nodeRelease(root);
    }
    for (const Item& item : items)
        std::printf("     %*s%s '%s'\n", 2 * item.depth, "", TypeName(item.controlType).c_str(), Narrow(item.name).c_str());

    Check(!items.empty() && items.front().controlType == uia::kWindowControlType && items.front().name == L"Cipherlet",
          "the root is the window Cipherlet");
    Check(items.size() == 22, "every control of the form is an element", std::to_string(items.size()));
    // In the form's order, as MSAA and the Linux tree give them.
    const std::vector<std::wstring> edits{L"明文数据", L"解密结果", L"密钥", L"密文数据"};
    Check(NamesOf(items, uia::kEditControlType) == edits, "the four fields, as Edit, in order");
    const std::vector<std::wstring> buttons{L"关闭", L"RC4解密", L"RC4加密"};
    Check(NamesOf(items, uia::kButtonControlType) == buttons, "the buttons, as Button, in order");
    Check(NamesOf(items, uia::kHyperlinkControlType).size() == 3, "three Hyperlinks");
    const std::vector<std::wstring> texts = NamesOf(items, uia::kTextControlType);
    Check(std::find(texts.begin(), texts.end(), L"密钥：") != texts.end(), "the label 密钥： as Text");
    Check(NamesOf(items, uia::kPaneControlType).size() == 4, "four Panes");

    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CoUninitialize();
    std::printf("%s: %d failed\n", Failures() ? "FAIL" : "PASS", Failures());
    return Failures() ? 1 : 0;
}
