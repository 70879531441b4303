// What the framework's controls and forms report for assistive
// technologies: focus, activation, text, visibility and controls going
// away. The accessibility tree takes the reports (a layer above this one,
// platform/a11y_tree) and the application owns it through this interface;
// the controls see only this, and call it only while someone listens.
#pragma once

class TControl;
class TForm;

class AccessibilityReports {
public:
    virtual ~AccessibilityReports() = default;

    // Whether a bridge to assistive technologies listens.
    virtual bool Listening() const = 0;
    virtual void FocusChanged(TControl& control, bool focused) = 0;
    virtual void WindowActivated(TForm& form, bool active) = 0;
    // An edit's text or caret may have changed.
    virtual void EditChanged(TControl& edit) = 0;
    // Shown or hidden, a form's window made or gone.
    virtual void VisibilityChanged(TControl& control) = 0;
    virtual void ControlRemoved(TControl& control) = 0;
};

// The application's reports while a bridge listens, else null.
AccessibilityReports* ListeningReports();
