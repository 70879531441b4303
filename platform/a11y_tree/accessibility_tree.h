// The framework's side of accessibility: the application's node, a node for
// each control that describes itself to assistive technologies, and the
// framework's reports (focus, activation, text, visibility) passed on to the
// bridge that listens. StartAccessibility makes it and gives it to the
// application object when a bridge attaches; until then nothing of it
// exists and the framework reports nothing (ListeningReports() is null).
#pragma once

#include "platform/a11y_tree/control_node.h"
#include "platform/vcl/one_shot_timer.h"
#include "platform/accessibility/accessibility_bridge.h"
#include "platform/vcl/accessibility_reports.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class AppServices;
class TApplication;
class TComponent;
class TControl;
class TForm;

class AccessibilityTree final : public AccessibilityReports, private NodeDirectory {
public:
    // `forms`: the component that owns the forms (the application);
    // `services`: its timers and backend; `name`: what the tree calls it.
    AccessibilityTree(TComponent& forms, AppServices& services, std::function<std::string()> name);
    ~AccessibilityTree();

    a11y::Node& Root() override;
    a11y::Node* NodeOf(TControl& control) override;
    AppServices& Services() override { return services_; }
    // The bridge that hears the reports (observed); null for none.
    void SetBridge(a11y::Bridge* bridge) { bridge_ = bridge; }
    a11y::Bridge* Bridge() const { return bridge_; }

    // The framework's reports, passed on as the bridge's events.
    bool Listening() const override { return bridge_ != nullptr; }
    void FocusChanged(TControl& control, bool focused) override;
    void WindowActivated(TForm& form, bool active) override;
    void EditChanged(TControl& edit) override;
    void VisibilityChanged(TControl& control) override;
    void ControlRemoved(TControl& control) override;

    // Runs the posted changes now (the event loop does it by a timer).
    void RunPosted();

private:
    class ApplicationNode;
    struct Posted {
        TControl* control;
        std::function<void(TControl&)> run;
    };

    void Post(TControl& control, std::function<void(TControl&)> f) override;

    TComponent& forms_;
    AppServices& services_;
    std::unique_ptr<ApplicationNode> root_;
    std::map<TControl*, std::unique_ptr<ControlNode>> nodes_;
    std::vector<Posted> posted_;
    OneShotTimer postTimer_;
    a11y::Bridge* bridge_ = nullptr;
};

// The application's tree, made and handed to it on the first call; a
// bridge then attaches to it (SetBridge).
AccessibilityTree& StartAccessibility(TApplication& app);
