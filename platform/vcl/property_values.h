// Converting description values to the framework's property types. Each
// throws PropertyError with a message fit for the user when the value is of
// the wrong kind or not a known name.
#pragma once

#include "platform/core/named_value.h"
#include "platform/dfm/dfm_tree.h"
#include "platform/graphics/colors.h"
#include "platform/text/ansi_string.h"
#include "platform/vcl/property_table.h"

#include <span>
#include <string>

int IntegerValue(const DfmValue& v);
bool BoolValue(const DfmValue& v);
AnsiString TextValue(const DfmValue& v);  // converted to code page 936
TColor ColorValue(const DfmValue& v);
const std::string& IdentifierValue(const DfmValue& v);

// An enumeration value by name, from the type's table of names.
template <typename T>
T EnumValue(const DfmValue& v, std::span<const NamedValue<T>> names)
{
    const std::string& name = IdentifierValue(v);
    for (const auto& [n, value] : names)
        if (name == n)
            return value;
    throw PropertyError{"unknown value '" + name + "'"};
}

// A set of flags, each member by name.
template <typename T>
T SetValue(const DfmValue& v, std::span<const NamedValue<T>> names)
{
    if (v.kind != DfmValue::Kind::Set)
        throw PropertyError{"expected a set like [a, b]"};
    T result = 0;
    for (const std::string& member : v.set) {
        bool found = false;
        for (const auto& [n, value] : names)
            if (member == n) {
                result = static_cast<T>(result | value);
                found = true;
            }
        if (!found)
            throw PropertyError{"unknown set member '" + member + "'"};
    }
    return result;
}
