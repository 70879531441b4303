#include "platform/vcl/held_input.h"

#include "platform/vcl/pointer_state.h"

#include <algorithm>

void HeldInput::Wait(const TControl& control)
{
    if (std::find(waiting_.begin(), waiting_.end(), &control) == waiting_.end())
        waiting_.push_back(&control);
}

void HeldInput::Done(const TControl& control)
{
    std::erase(waiting_, &control);
}

void HeldInput::Forget(const TControl& subtree)
{
    std::erase_if(waiting_, [&subtree](const TControl* c) { return IsInside(c, &subtree); });
}

void HeldInput::Replay()
{
    if (replaying_)
        return;
    replaying_ = true;
    struct Reset {
        bool& on;
        ~Reset() { on = false; }
    } reset{replaying_};
    while (!Waiting() && !held_.empty()) {
        const std::function<void()> input = std::move(held_.front());
        held_.pop_front();
        input();
    }
}
