#include "platform/a11y_windows/msaa_service.h"

#include "platform/a11y_windows/msaa_bridge.h"
#include "platform/a11y_windows/msaa_object.h"

#include <objbase.h>

namespace {

class ComMsaaService final : public MsaaService {
public:
    ComMsaaService() : com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}

    ~ComMsaaService() override
    {
        bridge_.reset();
        if (com_)
            CoUninitialize();
    }

    a11y::Bridge& Bridge() override { return *bridge_; }

    std::intptr_t ClientObjectResult(a11y::Node& frame, void* window, std::uintptr_t wParam) override
    {
        MsaaObject& client = bridge_->ClientObject(frame, static_cast<HWND>(window));
        return bridge_->Oleacc().LresultFromObject(__uuidof(IAccessible), static_cast<WPARAM>(wParam), &client);
    }

private:
    bool com_;
    std::unique_ptr<MsaaBridge> bridge_ = std::make_unique<MsaaBridge>();
};

}  // namespace

std::unique_ptr<MsaaService> MsaaService::Start()
{
    return std::make_unique<ComMsaaService>();
}

bool MsaaService::AsksForClientObject(std::intptr_t lParam)
{
    // A DWORD object id sent in a 64-bit LPARAM.
    return static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT;
}
