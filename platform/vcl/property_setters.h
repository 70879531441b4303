// Building a class's property table: a setter for a property of class T,
// and an event property, which binds the event to the published handler of
// the form that the description names.
#pragma once

#include "platform/vcl/form_class.h"
#include "platform/vcl/property_table.h"
#include "platform/vcl/property_values.h"

#include <any>
#include <initializer_list>
#include <typeinfo>

// A setter for a property of class T; `f` takes the T, the value and the
// read context.
template <typename T, typename F>
PropertySetter On(F f)
{
    return [f](TComponent& c, const DfmValue& v, ReadContext& ctx) { f(static_cast<T&>(c), v, ctx); };
}

// The event made by the published handler that `v` names.
template <typename Event>
Event BindHandler(const DfmValue& v, ReadContext& ctx)
{
    const std::string& name = IdentifierValue(v);
    const PublishedHandler* handler = ctx.formClass.FindHandler(name);
    if (!handler)
        throw PropertyError{"unknown handler '" + name + "' in " + ctx.formClass.name};
    if (handler->event != typeid(Event))
        throw PropertyError{"handler '" + name + "' does not have the parameters this event passes"};
    return std::any_cast<Event>(handler->bind(ctx.form));
}

// The property that sets event `event` of a T ("OnClick = Button1Click").
template <typename T, typename Event>
PropertySetter EventProperty(Event T::*event)
{
    return On<T>([event](T& c, const DfmValue& v, ReadContext& ctx) { c.*event = BindHandler<Event>(v, ctx); });
}

// Event properties named once: the property's name is the member's own
// (EVENT_PROPERTY(TControl, OnClick) is "OnClick"), so the two cannot drift
// apart. AddEventProperties(t, {EVENT_PROPERTY(T, OnX), ...}).
struct NamedSetter {
    const char* name;
    PropertySetter set;
};
#define EVENT_PROPERTY(T, event) NamedSetter{#event, EventProperty(&T::event)}

inline void AddEventProperties(PropertyTable& table, std::initializer_list<NamedSetter> events)
{
    for (const NamedSetter& e : events)
        table.setters[e.name] = e.set;
}
