#include "platform/vcl/property_values.h"

#include "platform/text/encoding.h"

#include <limits>

int IntegerValue(const DfmValue& v)
{
    if (v.kind != DfmValue::Kind::Integer)
        throw PropertyError{"expected an integer"};
    if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max())
        throw PropertyError{"integer " + std::to_string(v.integer) + " is out of range"};
    return static_cast<int>(v.integer);
}

bool BoolValue(const DfmValue& v)
{
    if (v.kind == DfmValue::Kind::Identifier) {
        if (v.text == "True")
            return true;
        if (v.text == "False")
            return false;
    }
    throw PropertyError{"expected True or False"};
}

AnsiString TextValue(const DfmValue& v)
{
    if (v.kind != DfmValue::Kind::String)
        throw PropertyError{"expected a quoted string"};
    return Utf8ToAnsi(v.text);
}

const std::string& IdentifierValue(const DfmValue& v)
{
    if (v.kind != DfmValue::Kind::Identifier)
        throw PropertyError{"expected a name"};
    return v.text;
}

TColor ColorValue(const DfmValue& v)
{
    if (v.kind == DfmValue::Kind::Integer) {
        if (v.integer < std::numeric_limits<std::int32_t>::min() || v.integer > 0xFFFFFFFFll)
            throw PropertyError{"colour " + std::to_string(v.integer) + " is out of range"};
        return static_cast<TColor>(static_cast<std::uint32_t>(v.integer));
    }
    const std::string& name = IdentifierValue(v);
    if (const auto color = gfx::ColorFromName(name))
        return *color;
    throw PropertyError{"unknown colour '" + name + "'"};
}
