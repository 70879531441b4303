#include "platform/a11y_windows/system_bridges.h"

#include "platform/a11y_windows/msaa_bridge.h"
#include "platform/a11y_windows/msaa_object.h"
#include "platform/a11y_windows/uia_bridge.h"
#include "platform/a11y_windows/uia_element.h"

#include <objbase.h>

namespace {

// WM_GETOBJECT's lParam: a DWORD object id sent in a 64-bit LPARAM.
LONG ObjectId(std::intptr_t lParam)
{
    return static_cast<LONG>(static_cast<DWORD>(lParam));
}

// Both halves hear every report.
class BothBridges final : public a11y::Bridge {
public:
    BothBridges(a11y::Bridge& first, a11y::Bridge& second) : first_(first), second_(second) {}

    void FocusChanged(a11y::Node& node, bool focused) override
    {
        first_.FocusChanged(node, focused);
        second_.FocusChanged(node, focused);
    }
    void WindowActivated(a11y::Node& frame, bool active) override
    {
        first_.WindowActivated(frame, active);
        second_.WindowActivated(frame, active);
    }
    void TextInserted(a11y::Node& node, int position, int length, const std::string& utf8) override
    {
        first_.TextInserted(node, position, length, utf8);
        second_.TextInserted(node, position, length, utf8);
    }
    void TextDeleted(a11y::Node& node, int position, int length, const std::string& utf8) override
    {
        first_.TextDeleted(node, position, length, utf8);
        second_.TextDeleted(node, position, length, utf8);
    }
    void CaretMoved(a11y::Node& node, int position) override
    {
        first_.CaretMoved(node, position);
        second_.CaretMoved(node, position);
    }
    void VisibilityChanged(a11y::Node& node, bool visible) override
    {
        first_.VisibilityChanged(node, visible);
        second_.VisibilityChanged(node, visible);
    }
    void NodeRemoved(a11y::Node& node) override
    {
        first_.NodeRemoved(node);
        second_.NodeRemoved(node);
    }

private:
    a11y::Bridge& first_;
    a11y::Bridge& second_;
};

class ComBridges final : public SystemBridges {
public:
    ComBridges() : com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

    ~ComBridges() override
    {
        msaa_.reset();
        uia_.reset();
        if (com_)
            CoUninitialize();
    }

    a11y::Bridge& Bridge() override { return both_; }

    std::optional<std::intptr_t> Answer(a11y::Node& frame, void* window, std::uintptr_t wParam,
                                        std::intptr_t lParam) override
    {
        const HWND hwnd = static_cast<HWND>(window);
        if (ObjectId(lParam) == OBJID_CLIENT) {
            MsaaObject& client = msaa_->ClientObject(frame, hwnd);
            return msaa_->Oleacc().LresultFromObject(__uuidof(IAccessible), static_cast<WPARAM>(wParam), &client);
        }
        if (!uia_->Library().Loaded())
            return std::nullopt;
        UiaElement& root = uia_->RootOf(frame, hwnd);
        return uia_->Library().ReturnRawElementProvider(hwnd, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam),
                                                        root.Simple());
    }

private:
    bool com_;
    std::unique_ptr<MsaaBridge> msaa_ = std::make_unique<MsaaBridge>();
    std::unique_ptr<UiaBridge> uia_ = std::make_unique<UiaBridge>();
    BothBridges both_{*msaa_, *uia_};
};

}  // namespace

std::unique_ptr<SystemBridges> SystemBridges::Start()
{
    return std::make_unique<ComBridges>();
}

bool SystemBridges::Answers(std::intptr_t lParam)
{
    const LONG id = ObjectId(lParam);
    return id == OBJID_CLIENT || id == uia::kRootObjectId;
}
