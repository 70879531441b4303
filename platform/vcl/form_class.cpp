#include "platform/vcl/form_class.h"

namespace {

// The entry named `name` in `list` of `cls` or, failing that, its ancestors.
template <typename Entry>
const Entry* FindNamed(const FormClass* cls, std::vector<Entry> FormClass::*list, std::string_view name)
{
    for (const FormClass* c = cls; c; c = c->parent)
        for (const Entry& entry : c->*list)
            if (entry.name == name)
                return &entry;
    return nullptr;
}

}  // namespace

const PublishedField* FormClass::FindField(std::string_view fieldName) const
{
    return FindNamed(this, &FormClass::fields, fieldName);
}

const PublishedHandler* FormClass::FindHandler(std::string_view handlerName) const
{
    return FindNamed(this, &FormClass::handlers, handlerName);
}
