#include "app/windows/application_id.h"

#include "app/windows/utf16.h"

#include <windows.h>
#include <shobjidl.h>

namespace app::windows {

void SetApplicationId(const std::string& applicationId)
{
    SetCurrentProcessExplicitAppUserModelID(Utf8ToUtf16(applicationId).c_str());
}

}  // namespace app::windows
