// The twelve frame pictures by file name, with their sizes.
#pragma once

#include "raster.h"

#include <filesystem>
#include <string>
#include <vector>

struct FramePicture {
    std::string name;  // file name without ".jpg"
    int width = 0;
    int height = 0;
};

const std::vector<FramePicture>& FramePictureList();

// Draws the named picture (one of FramePictureList()).
RgbImage DrawFramePicture(const std::string& name);

// Writes <name>.jpg for every frame picture into `folder`.
void WriteFramePictures(const std::filesystem::path& folder);
