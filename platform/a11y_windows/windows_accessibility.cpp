#include "platform/a11y_windows/windows_accessibility.h"

#include "platform/a11y_tree/accessibility_tree.h"
#include "platform/a11y_windows/system_bridges.h"
#include "platform/backend/backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

class WindowsAccessibility::Impl {
public:
    explicit Impl(TApplication& app) : app_(app)
    {
        app_.GetBackend().SetAccessibleObjectRequestHandler(
            [this](NativeWindow& window, std::uintptr_t wParam, std::intptr_t lParam) {
                return Answer(window, wParam, lParam);
            });
    }

    ~Impl()
    {
        app_.GetBackend().SetAccessibleObjectRequestHandler({});
        if (bridges_)
            StartAccessibility(app_).SetBridge(nullptr);
    }

    bool Started() const { return bridges_ != nullptr; }

private:
    std::optional<std::intptr_t> Answer(NativeWindow& window, std::uintptr_t wParam, std::intptr_t lParam)
    {
        if (!SystemBridges::Answers(lParam))
            return std::nullopt;
        TForm* form = FormOf(window);
        if (!form)
            return std::nullopt;
        if (!bridges_) {
            bridges_ = SystemBridges::Start();
            StartAccessibility(app_).SetBridge(&bridges_->Bridge());
        }
        a11y::Node* frame = StartAccessibility(app_).NodeOf(*form);
        if (!frame)
            return std::nullopt;
        return bridges_->Answer(*frame, window.SystemHandle(), wParam, lParam);
    }

    TForm* FormOf(NativeWindow& window)
    {
        for (int i = 0; i < app_.ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TForm*>(app_.Components(i)); form && form->Handle() == &window)
                return form;
        return nullptr;
    }

    TApplication& app_;
    std::unique_ptr<SystemBridges> bridges_;
};

WindowsAccessibility::WindowsAccessibility(TApplication& app) : impl_(std::make_unique<Impl>(app)) {}

WindowsAccessibility::~WindowsAccessibility() = default;

bool WindowsAccessibility::Started() const
{
    return impl_->Started();
}
