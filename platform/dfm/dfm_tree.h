// The tree a form description parses into: objects with their properties
// and child objects, every node carrying the line it starts on so that the
// code that binds the tree to components can report where a fault lies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DfmCollectionItem;

struct DfmValue {
    enum class Kind { Integer, Float, String, Identifier, Set, List, Binary, Collection };

    Kind kind = Kind::Integer;
    std::int64_t integer = 0;              // Integer
    double real = 0.0;                     // Float
    std::string text;                      // String: UTF-8 text; Identifier: the name; Binary: raw bytes
    std::vector<std::string> set;          // Set: the names in the order written
    std::vector<DfmValue> list;            // List: the items
    std::vector<DfmCollectionItem> items;  // Collection: the items
    int line = 0;

    bool operator==(const DfmValue&) const = default;
};

struct DfmProperty {
    std::string name;  // possibly dotted: "Font.Name"
    DfmValue value;
    int line = 0;

    bool operator==(const DfmProperty&) const = default;
};

struct DfmCollectionItem {
    std::vector<DfmProperty> properties;
    int line = 0;

    bool operator==(const DfmCollectionItem&) const = default;
};

struct DfmObject {
    // The keyword the header used: "object", "inherited" or "inline".
    enum class Kind { Object, Inherited, Inline };

    std::string name;
    std::string className;
    Kind kind = Kind::Object;
    int line = 0;
    std::vector<DfmProperty> properties;
    std::vector<DfmObject> children;

    bool operator==(const DfmObject&) const = default;
};
