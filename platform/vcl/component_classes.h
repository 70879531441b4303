// The registry of the control classes a form description may create, by
// the name descriptions use ("TPanel"), each with its property table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TComponent;
class TControl;
struct PropertyTable;

struct ComponentClass {
    std::string name;
    std::function<std::unique_ptr<TControl>(TComponent* owner)> create;
    const PropertyTable* properties = nullptr;
    // Whether an existing control is of this class (or derives from it).
    std::function<bool(const TControl&)> isInstance;
};

// The class of that name, or null.
const ComponentClass* FindComponentClass(std::string_view name);
