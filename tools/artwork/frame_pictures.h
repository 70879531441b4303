// The twelve frame pictures by file name, with their sizes, drawn at each
// scale the frame is shown at.
#pragma once

#include "raster.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct FramePicture {
    std::string name;  // file name without ".jpg"
    int width = 0;     // at scale 1
    int height = 0;
};

const std::vector<FramePicture>& FramePictureList();

// Scales the pictures are drawn at: 1 for ordinary screens, 2 and 3 for
// high-density ones. A picture at scale s is s times wider and taller and
// is drawn from the same design, not enlarged from the scale-1 pixels.
inline constexpr std::array<int, 3> kFramePictureScales{1, 2, 3};

// "title-left" at scale 1, "title-left@2x" at scale 2: the file name
// without ".jpg", and the name the frame looks the picture up by.
std::string FramePictureName(const std::string& name, int scale);

// Draws the named picture (one of FramePictureList()) at `scale`.
RgbImage DrawFramePicture(const std::string& name, int scale = 1);

// Writes the .jpg of every frame picture at every scale into `folder`.
void WriteFramePictures(const std::filesystem::path& folder);
