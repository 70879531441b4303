// What one value of Windows' list of installed fonts (the registry's
// "Fonts" key) says: its name lists the faces of the file, e.g.
// "SimSun & NSimSun (TrueType)" = "simsun.ttc" holds SimSun (face 0) and
// NSimSun (face 1); "Arial Bold Italic (TrueType)" = "arialbi.ttf" is
// Arial's bold italic. Plain text: no Windows call, so every build tests it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gfx {

struct InstalledFace {
    std::string family;
    bool bold = false;
    bool italic = false;
    std::string file;  // as the value gives it: a name in the fonts folder or a full path
    int index = 0;

    friend bool operator==(const InstalledFace&, const InstalledFace&) = default;
};

// Empty for files FreeType is not given (bitmap .fon fonts and the like);
// the vertical-writing names ("@SimSun") are left out.
std::vector<InstalledFace> FacesOfRegistryEntry(std::string_view valueName, std::string_view file);

// Whether `file` is a TrueType or OpenType font or collection, by its name.
bool IsOutlineFontFile(std::string_view file);

// Whether `file` names a face by full path (else it is in the fonts folder).
bool IsFullPath(std::string_view file);

}  // namespace gfx
