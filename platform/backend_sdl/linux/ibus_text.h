// IBus's text objects as its signals carry them (CommitText,
// UpdatePreeditText): a variant holding the struct (type name,
// attachments, text, attribute list), the list (type name, attachments,
// attributes), each attribute (type name, attachments, type, value, start,
// end).
#pragma once

#include <dbus/dbus.h>

#include <optional>
#include <string>
#include <utility>

struct IbusText {
    std::string utf8;
    // The stretch drawn with a background (the clause being converted),
    // in characters, if any.
    std::optional<std::pair<dbus_uint32_t, dbus_uint32_t>> highlight;
};

// The text at `variant`, or nullopt when it holds no IBusText.
std::optional<IbusText> IbusTextOf(DBusMessageIter* variant);
