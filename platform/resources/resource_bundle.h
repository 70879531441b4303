// Files embedded into the executable at build time (form descriptions,
// pictures, the icon), looked up by name. The table is a constant made by
// cipherlet_embed_resources() in cmake/EmbedResources.cmake; a bundle only
// observes it.
#pragma once

#include "platform/text/exception.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct ResourceEntry {
    std::string_view name;
    std::span<const std::uint8_t> data;
};

class ResourceBundle {
public:
    constexpr explicit ResourceBundle(std::span<const ResourceEntry> entries) : entries_(entries) {}

    constexpr std::span<const ResourceEntry> Entries() const { return entries_; }

    // The bytes of the resource called `name`; nullopt when there is none
    // (an empty file is found, with no bytes).
    constexpr std::optional<std::span<const std::uint8_t>> Find(std::string_view name) const
    {
        for (const ResourceEntry& entry : entries_) {
            if (entry.name == name)
                return entry.data;
        }
        return std::nullopt;
    }

    // The same bytes seen as text, for descriptions stored as UTF-8.
    std::optional<std::string_view> FindText(std::string_view name) const
    {
        const auto data = Find(name);
        if (!data)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(data->data()), data->size());
    }

    // Like Find, for a resource the program cannot do without: a missing one
    // is reported as an Exception naming it.
    std::span<const std::uint8_t> Require(std::string_view name) const
    {
        const auto data = Find(name);
        if (!data)
            throw Exception("resource '" + std::string(name) + "' is not embedded");
        return *data;
    }

private:
    std::span<const ResourceEntry> entries_;
};
