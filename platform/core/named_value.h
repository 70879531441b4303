// A name that form descriptions use for a value: a member of an
// enumeration, a flag of a set, a constant. Each type keeps its table of
// names beside its definition.
#pragma once

#include <string_view>

template <typename T>
struct NamedValue {
    std::string_view name;
    T value;
};
