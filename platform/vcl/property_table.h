// Per-class tables of the properties a form description may set. Each
// class keeps its table beside it (a static Properties() in its own source
// file), linked to its base class's table, so a lookup walks up the chain.
#pragma once

#include "platform/dfm/dfm_tree.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class TComponent;
struct FormClass;

// What a property setter may need beyond the value: the form being read,
// the class whose description is read (for its resources) and the most
// derived form class (for fields and handlers).
struct ReadContext {
    TComponent& form;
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
    std::string className;  // as descriptions and messages name it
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
