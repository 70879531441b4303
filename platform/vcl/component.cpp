#include "platform/vcl/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent()
{
    state_ |= csDestroying;
    // Newest first, so what was built on top of earlier components goes first.
    while (!components_.empty()) {
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    for (const auto& c : components_)
        if (!name.empty() && c->name_ == name)
            return c.get();
    return nullptr;
}

void TComponent::SetLoading(bool on)
{
    state_ = on ? (state_ | csLoading) : (state_ & ~csLoading);
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component)
{
    component->owner_ = this;
    components_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::Release(TComponent* component)
{
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [&](const auto& c) { return c.get() == component; });
    if (it == components_.end())
        return nullptr;
    std::unique_ptr<TComponent> owned = std::move(*it);
    components_.erase(it);
    owned->owner_ = nullptr;
    return owned;
}
