// What the description reader knows of a form class: its name, its parent
// class, the description stored for it, and its published fields and event
// handlers, found by name. A form class lists them once:
//
//   const FormClass& TMyForm::StaticClass()
//   {
//       static const FormClass cls{"TMyForm", nullptr, "myform.dfm", &MyFormResources,
//           {Field("OkButton", &TMyForm::OkButton)},
//           {Handler("OkButtonClick", &TMyForm::OkButtonClick)}};
//       return cls;
//   }
#pragma once

#include "platform/vcl/events.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ResourceBundle;
class TComponent;
class TForm;

// Makes the event handler of one published method, bound to a form.
using HandlerBinder = std::variant<std::function<TNotifyEvent(TForm&)>, std::function<TMouseEvent(TForm&)>,
                                   std::function<TMouseMoveEvent(TForm&)>, std::function<TCanResizeEvent(TForm&)>,
                                   std::function<TCloseEvent(TForm&)>>;

struct PublishedField {
    std::string name;
    // Stores the component into the field; false when it is of another class.
    std::function<bool(TForm&, TComponent*)> assign;
};

struct PublishedHandler {
    std::string name;
    HandlerBinder bind;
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
    return {std::move(name), [member](TForm& form, TComponent* component) {
                auto* typed = dynamic_cast<Component*>(component);
                if (!typed)
                    return false;
                static_cast<Form&>(form).*member = typed;
                return true;
            }};
}

template <typename Form>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*))
{
    return {std::move(name), std::function<TNotifyEvent(TForm&)>([method](TForm& f) {
                auto* self = static_cast<Form*>(&f);
                return TNotifyEvent([self, method](TObject* s) { (self->*method)(s); });
            })};
}

template <typename Form>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*, TMouseButton, TShiftState, int, int))
{
    return {std::move(name), std::function<TMouseEvent(TForm&)>([method](TForm& f) {
                auto* self = static_cast<Form*>(&f);
                return TMouseEvent([self, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                    (self->*method)(s, b, sh, x, y);
                });
            })};
}

template <typename Form>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*, TShiftState, int, int))
{
    return {std::move(name), std::function<TMouseMoveEvent(TForm&)>([method](TForm& f) {
                auto* self = static_cast<Form*>(&f);
                return TMouseMoveEvent([self, method](TObject* s, TShiftState sh, int x, int y) { (self->*method)(s, sh, x, y); });
            })};
}

template <typename Form>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*, int&, int&, bool&))
{
    return {std::move(name), std::function<TCanResizeEvent(TForm&)>([method](TForm& f) {
                auto* self = static_cast<Form*>(&f);
                return TCanResizeEvent([self, method](TObject* s, int& w, int& h, bool& r) { (self->*method)(s, w, h, r); });
            })};
}

template <typename Form>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*, TCloseAction&))
{
    return {std::move(name), std::function<TCloseEvent(TForm&)>([method](TForm& f) {
                auto* self = static_cast<Form*>(&f);
                return TCloseEvent([self, method](TObject* s, TCloseAction& a) { (self->*method)(s, a); });
            })};
}
