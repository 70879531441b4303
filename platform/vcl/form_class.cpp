#include "platform/vcl/form_class.h"

const PublishedField* FormClass::FindField(std::string_view fieldName) const
{
    for (const FormClass* c = this; c; c = c->parent)
        for (const auto& f : c->fields)
            if (f.name == fieldName)
                return &f;
    return nullptr;
}

const PublishedHandler* FormClass::FindHandler(std::string_view handlerName) const
{
    for (const FormClass* c = this; c; c = c->parent)
        for (const auto& h : c->handlers)
            if (h.name == handlerName)
                return &h;
    return nullptr;
}
