#include "platform/vcl/one_shot_timer.h"

void OneShotTimer::Start(AppServices& services, std::chrono::milliseconds delay, std::function<void()> callback)
{
    Stop();
    services_ = &services;
    id_ = services.SetTimer(delay, [this, callback = std::move(callback)] {
        id_ = 0;
        callback();
    });
}

void OneShotTimer::Stop()
{
    if (id_)
        services_->KillTimer(id_);
    id_ = 0;
}
