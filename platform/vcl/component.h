// TComponent: a named object owned by another component. An owner destroys
// the components it owns, newest first, when it is destroyed.
#pragma once

#include "platform/text/ansi_string.h"
#include "platform/vcl/object.h"

#include <cstdint>
#include <memory>
#include <vector>

using TComponentState = std::uint8_t;
inline constexpr TComponentState csLoading = 1 << 0;   // a description is being read into it
inline constexpr TComponentState csDestroying = 1 << 1;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name) { name_ = name; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_[static_cast<std::size_t>(index)].get(); }
    // The owned component of that name, or null.
    TComponent* FindComponent(const AnsiString& name) const;

    TComponentState ComponentState() const { return state_; }
    bool Loading() const { return (state_ & csLoading) != 0; }
    bool Destroying() const { return (state_ & csDestroying) != 0; }
    void SetLoading(bool on);

    // Called once a description has been read into this component.
    virtual void Loaded() {}

    // Makes `component` owned by this one; returns the observing pointer.
    template <typename T>
    T* Adopt(std::unique_ptr<T> component)
    {
        T* raw = component.get();
        InsertComponent(std::move(component));
        return raw;
    }

    // Creates a T owned by this component.
    template <typename T, typename... Args>
    T* Create(Args&&... args)
    {
        return Adopt(std::make_unique<T>(this, std::forward<Args>(args)...));
    }

    // Gives up ownership of `component` (which must be owned by this one).
    std::unique_ptr<TComponent> Release(TComponent* component);

private:
    void InsertComponent(std::unique_ptr<TComponent> component);

    TComponent* owner_;
    AnsiString name_;
    TComponentState state_ = 0;
    std::vector<std::unique_ptr<TComponent>> components_;
};
