// IBus's text objects read from D-Bus messages built as the daemon sends
// them: the text, and the clause being converted (the background
// attribute) where there is one.
#include "platform/backend_sdl/linux/ibus_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Attribute {
    dbus_uint32_t type, value, start, end;
};

void AppendEmptyAttachments(DBusMessageIter* into)
{
    DBusMessageIter dict;
    dbus_message_iter_open_container(into, DBUS_TYPE_ARRAY, "{sv}", &dict);
    dbus_message_iter_close_container(into, &dict);
}

// An IBusText; without `withList` the attribute list is left out.
void AppendIbusText(DBusMessageIter* into, const char* utf8, const std::vector<Attribute>& attributes,
                    bool withList = true)
{
    DBusMessageIter variant, object;
    dbus_message_iter_open_container(into, DBUS_TYPE_VARIANT, withList ? "(sa{sv}sv)" : "(sa{sv}s)", &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_STRUCT, nullptr, &object);
    const char* name = "IBusText";
    dbus_message_iter_append_basic(&object, DBUS_TYPE_STRING, &name);
    AppendEmptyAttachments(&object);
    dbus_message_iter_append_basic(&object, DBUS_TYPE_STRING, &utf8);
    if (withList) {
        DBusMessageIter listVariant, list, items;
        dbus_message_iter_open_container(&object, DBUS_TYPE_VARIANT, "(sa{sv}av)", &listVariant);
        dbus_message_iter_open_container(&listVariant, DBUS_TYPE_STRUCT, nullptr, &list);
        const char* listName = "IBusAttrList";
        dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &listName);
        AppendEmptyAttachments(&list);
        dbus_message_iter_open_container(&list, DBUS_TYPE_ARRAY, "v", &items);
        for (const Attribute& a : attributes) {
            DBusMessageIter itemVariant, item;
            dbus_message_iter_open_container(&items, DBUS_TYPE_VARIANT, "(sa{sv}uuuu)", &itemVariant);
            dbus_message_iter_open_container(&itemVariant, DBUS_TYPE_STRUCT, nullptr, &item);
            const char* itemName = "IBusAttribute";
            dbus_message_iter_append_basic(&item, DBUS_TYPE_STRING, &itemName);
            AppendEmptyAttachments(&item);
            for (const dbus_uint32_t v : {a.type, a.value, a.start, a.end})
                dbus_message_iter_append_basic(&item, DBUS_TYPE_UINT32, &v);
            dbus_message_iter_close_container(&itemVariant, &item);
            dbus_message_iter_close_container(&items, &itemVariant);
        }
        dbus_message_iter_close_container(&list, &items);
        dbus_message_iter_close_container(&listVariant, &list);
        dbus_message_iter_close_container(&object, &listVariant);
    }
    dbus_message_iter_close_container(&variant, &object);
    dbus_message_iter_close_container(into, &variant);
}

struct Unref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, Unref>;

Message Signal()
{
    return Message(dbus_message_new_signal("/org/freedesktop/IBus/InputContext_1", "org.freedesktop.IBus.InputContext",
                                           "UpdatePreeditText"));
}

std::optional<IbusText> Read(DBusMessage* message)
{
    DBusMessageIter args;
    if (!dbus_message_iter_init(message, &args))
        return std::nullopt;
    return IbusTextOf(&args);
}

TEST(IbusText, TheTextAndTheClauseBeingConverted)
{
    const struct {
        const char* what;
        std::vector<Attribute> attributes;
        bool withList;
        std::optional<std::pair<dbus_uint32_t, dbus_uint32_t>> highlight;
    } cases[] = {
        {"no attributes", {}, true, std::nullopt},
        {"no attribute list", {}, false, std::nullopt},
        {"an underline alone", {{1, 1, 0, 4}}, true, std::nullopt},
        {"an underline and a background", {{1, 1, 0, 4}, {3, 0xc8c8f0, 2, 4}}, true, {{2, 4}}},
        {"a background that ends before it starts", {{3, 0, 3, 1}}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const Message m = Signal();
        DBusMessageIter args;
        dbus_message_iter_init_append(m.get(), &args);
        AppendIbusText(&args, "ni'hao 你好", c.attributes, c.withList);
        const auto text = Read(m.get());
        ASSERT_TRUE(text) << c.what;
        EXPECT_EQ(text->utf8, "ni'hao 你好") << c.what;
        EXPECT_EQ(text->highlight, c.highlight) << c.what;
    }
}

TEST(IbusText, AnythingElseIsNoText)
{
    const Message plain = Signal();
    const char* text = "not an IBusText";
    dbus_message_append_args(plain.get(), DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    EXPECT_FALSE(Read(plain.get()));

    const Message number = Signal();
    DBusMessageIter args, variant;
    dbus_message_iter_init_append(number.get(), &args);
    dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "u", &variant);
    const dbus_uint32_t value = 7;
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &value);
    dbus_message_iter_close_container(&args, &variant);
    EXPECT_FALSE(Read(number.get()));
}

} // namespace
