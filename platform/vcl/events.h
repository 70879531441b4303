// The shapes of the event handlers controls and forms call.
#pragma once

#include "platform/core/input.h"
#include "platform/vcl/object.h"

#include <functional>

// What happens to a form that is closed.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
