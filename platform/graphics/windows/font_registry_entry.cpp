#include "platform/graphics/windows/font_registry_entry.h"

#include "platform/text/ascii.h"

#include <array>

namespace gfx {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && EqualsIgnoringAsciiCase(s.substr(s.size() - end.size()), end);
}

// "Arial Bold Italic" -> Arial, bold, italic. Only the style words Windows
// appends are taken off: "Arial Black" and "Segoe UI Semibold" are families.
InstalledFace FaceOfName(std::string_view name)
{
    InstalledFace face;
    struct Suffix {
        std::string_view text;
        bool bold, italic;
    };
    constexpr std::array<Suffix, 5> kSuffixes{{{" Bold Italic", true, true},
                                               {" Bold Oblique", true, true},
                                               {" Bold", true, false},
                                               {" Italic", false, true},
                                               {" Oblique", false, true}}};
    for (const Suffix& suffix : kSuffixes) {
        if (name.size() > suffix.text.size() && EndsWithIgnoringCase(name, suffix.text)) {
            name.remove_suffix(suffix.text.size());
            face.bold = suffix.bold;
            face.italic = suffix.italic;
            break;
        }
    }
    if (name.size() > 8 && EndsWithIgnoringCase(name, " Regular"))
        name.remove_suffix(8);
    face.family = std::string(Trim(name));
    return face;
}

}  // namespace

bool IsOutlineFontFile(std::string_view file)
{
    for (std::string_view ext : {".ttf", ".ttc", ".otf", ".otc"}) {
        if (EndsWithIgnoringCase(file, ext))
            return true;
    }
    return false;
}

bool IsFullPath(std::string_view file)
{
    return (file.size() >= 2 && file[1] == ':') || file.starts_with("\\\\") || file.starts_with('/');
}

std::vector<InstalledFace> FacesOfRegistryEntry(std::string_view valueName, std::string_view file)
{
    std::vector<InstalledFace> faces;
    file = Trim(file);
    if (!IsOutlineFontFile(file))
        return faces;
    std::string_view names = Trim(valueName);
    // The kind of font in brackets at the end: "(TrueType)", "(OpenType)".
    if (names.ends_with(')')) {
        if (const auto open = names.rfind('('); open != std::string_view::npos)
            names = Trim(names.substr(0, open));
    }
    // Faces of a collection are listed in their order in the file; the names
    // of a single face are its aliases.
    const bool collection = EndsWithIgnoringCase(file, ".ttc") || EndsWithIgnoringCase(file, ".otc");
    int index = 0;
    while (!names.empty()) {
        const auto amp = names.find(" & ");
        const std::string_view name = Trim(names.substr(0, amp));
        // "@Name" is the face turned for vertical writing: the same face.
        if (!name.empty() && !name.starts_with('@')) {
            InstalledFace face = FaceOfName(name);
            face.file = std::string(file);
            face.index = collection ? index : 0;
            faces.push_back(std::move(face));
        }
        ++index;
        names = amp == std::string_view::npos ? std::string_view{} : names.substr(amp + 3);
    }
    return faces;
}

}  // namespace gfx
