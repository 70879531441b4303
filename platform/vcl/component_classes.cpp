#include "platform/vcl/component_classes.h"

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/property_table.h"

#include <array>

namespace {

template <typename T>
ComponentClass ClassOf()
{
    return {T::Properties().className, [](TComponent* owner) -> std::unique_ptr<TControl> { return std::make_unique<T>(owner); },
            &T::Properties(), [](const TControl& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
}

}  // namespace

const ComponentClass* FindComponentClass(std::string_view name)
{
    static const std::array<ComponentClass, 5> classes{ClassOf<TPanel>(), ClassOf<TLabel>(), ClassOf<TImage>(),
                                                       ClassOf<TEdit>(), ClassOf<TButton>()};
    for (const auto& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}
