#include "platform/backend_sdl/linux/ibus_text.h"

namespace {

// Enters a variant holding one of IBus's serialized objects, a struct that
// starts with its type name and its attachments; `fields` is left at the
// first field after those.
bool EnterIbusObject(DBusMessageIter* variant, DBusMessageIter* fields)
{
    if (dbus_message_iter_get_arg_type(variant) != DBUS_TYPE_VARIANT)
        return false;
    DBusMessageIter inner;
    dbus_message_iter_recurse(variant, &inner);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_STRUCT)
        return false;
    dbus_message_iter_recurse(&inner, fields);
    return dbus_message_iter_next(fields) && dbus_message_iter_next(fields);
}

std::optional<dbus_uint32_t> NextUint(DBusMessageIter* it)
{
    if (dbus_message_iter_get_arg_type(it) != DBUS_TYPE_UINT32)
        return std::nullopt;
    dbus_uint32_t value = 0;
    dbus_message_iter_get_basic(it, &value);
    dbus_message_iter_next(it);
    return value;
}

}  // namespace

std::optional<IbusText> IbusTextOf(DBusMessageIter* variant)
{
    DBusMessageIter field;
    if (!EnterIbusObject(variant, &field) || dbus_message_iter_get_arg_type(&field) != DBUS_TYPE_STRING)
        return std::nullopt;
    const char* utf8 = nullptr;
    dbus_message_iter_get_basic(&field, &utf8);
    IbusText text{utf8 ? utf8 : "", std::nullopt};
    DBusMessageIter list;
    if (!dbus_message_iter_next(&field) || !EnterIbusObject(&field, &list) ||
        dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_ARRAY)
        return text;
    DBusMessageIter attributes;
    dbus_message_iter_recurse(&list, &attributes);
    constexpr dbus_uint32_t kBackground = 3;
    for (; dbus_message_iter_get_arg_type(&attributes) == DBUS_TYPE_VARIANT; dbus_message_iter_next(&attributes)) {
        DBusMessageIter attribute;
        if (!EnterIbusObject(&attributes, &attribute))
            continue;
        const auto type = NextUint(&attribute);
        const auto value = NextUint(&attribute);
        const auto start = NextUint(&attribute);
        const auto end = NextUint(&attribute);
        if (type == kBackground && value && start && end && *end >= *start) {
            text.highlight = {{*start, *end}};
            break;
        }
    }
    return text;
}
