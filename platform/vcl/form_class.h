// What the description reader knows of a form class: its name, its parent
// class, the description stored for it, and its published fields and event
// handlers, found by name. A form class lists them once, each by the name
// of its member, which is the name the description uses:
//
//   const FormClass& TMyForm::StaticClass()
//   {
//       static const FormClass cls{"TMyForm", nullptr, "myform.dfm", &MyFormResources,
//           {PUBLISHED_FIELD(TMyForm, OkButton)},
//           {PUBLISHED_HANDLER(TMyForm, OkButtonClick)}};
//       return cls;
//   }
#pragma once

#include "platform/vcl/events.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class ResourceBundle;
class TComponent;

struct PublishedField {
    std::string name;
    // Stores the component into the field of the form; false when it is of
    // another class.
    std::function<bool(TComponent& form, TComponent* component)> assign;
};

struct PublishedHandler {
    std::string name;
    // The event type (a std::function) the method fits, and the maker of
    // that event bound to a form; the std::any holds the event.
    std::type_index event;
    std::function<std::any(TComponent& form)> bind;
};

struct FormClass {
    std::string name;
    const FormClass* parent = nullptr;  // null when the class derives from TForm directly
    std::string descriptionName;
    const ResourceBundle& (*resources)() = nullptr;
    std::vector<PublishedField> fields;
    std::vector<PublishedHandler> handlers;

    // Searched in this class, then its ancestors.
    const PublishedField* FindField(std::string_view fieldName) const;
    const PublishedHandler* FindHandler(std::string_view handlerName) const;
};

template <typename Form, typename Component>
PublishedField Field(std::string name, Component* Form::*member)
{
    return {std::move(name), [member](TComponent& form, TComponent* component) {
                auto* typed = dynamic_cast<Component*>(component);
                if (!typed)
                    return false;
                static_cast<Form&>(form).*member = typed;
                return true;
            }};
}

// A published method: any method taking the sender and then what its event
// passes (TNotifyEvent, TMouseEvent, TCloseEvent...).
template <typename Form, typename... Args>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*, Args...))
{
    using Event = std::function<void(TObject*, Args...)>;
    return {std::move(name), typeid(Event), [method](TComponent& form) -> std::any {
                auto* self = static_cast<Form*>(&form);
                return Event([self, method](TObject* sender, Args... args) { (self->*method)(sender, args...); });
            }};
}

// A published field or method named once: the description's name is the
// member's own, so the two cannot drift apart.
#define PUBLISHED_FIELD(Form, member) Field(#member, &Form::member)
#define PUBLISHED_HANDLER(Form, method) Handler(#method, &Form::method)
