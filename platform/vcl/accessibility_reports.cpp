#include "platform/vcl/accessibility_reports.h"

#include "platform/vcl/app_services.h"

AccessibilityReports* ListeningReports()
{
    AppServices* services = AppServices::Current();
    AccessibilityReports* reports = services ? services->Accessibility() : nullptr;
    return reports && reports->Listening() ? reports : nullptr;
}
