// Per-class tables of the properties a form description may set, and the
// registry of component classes a description may create. Each class's
// table links to its base class's table, so a lookup walks up the chain.
#pragma once

#include "platform/dfm/dfm_tree.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class TComponent;
class TControl;
class TForm;
struct FormClass;

// What a property setter may need beyond the value: the form being read,
// the class whose description is read (for its resources) and the most
// derived form class (for fields and handlers).
struct ReadContext {
    TForm& form;
    const FormClass& description;
    const FormClass& formClass;
};

// Thrown by setters for a value they cannot take; the reader adds the
// description's name and the line.
struct PropertyError {
    std::string message;
};

using PropertySetter = std::function<void(TComponent&, const DfmValue&, ReadContext&)>;

struct PropertyTable {
    const PropertyTable* base = nullptr;
    std::map<std::string, PropertySetter, std::less<>> setters;

    const PropertySetter* Find(std::string_view name) const
    {
        for (const PropertyTable* t = this; t; t = t->base)
            if (const auto it = t->setters.find(name); it != t->setters.end())
                return &it->second;
        return nullptr;
    }
};

struct ComponentClass {
    std::string name;
    std::function<std::unique_ptr<TControl>(TComponent* owner)> create;
    const PropertyTable* properties = nullptr;
    // Whether an existing control is of this class (or derives from it).
    std::function<bool(const TControl&)> isInstance;
};

// The control classes a description may create, by name.
const ComponentClass* FindComponentClass(std::string_view name);
// The properties of forms.
const PropertyTable& FormProperties();
