// Composes a whole window frame from the stored (JPEG-decoded) pictures,
// placed and clipped the way the frame form lays them out, so the joins
// and the compression can be judged at real window sizes.
#pragma once

#include "raster.h"

#include <filesystem>
#include <string>

enum class PreviewButtons {
    CloseOnly,        // border icons without minimize and maximize (the cipher form)
    MinMaxClose,      // the frame's own default
    MinRestoreClose,  // maximized
};

struct PreviewRequest {
    std::filesystem::path pictures;  // folder with the twelve <name>.jpg
    int width = 0;
    int height = 0;
    PreviewButtons buttons = PreviewButtons::CloseOnly;
    std::string caption = "Cipherlet";
};

// Throws Exception for sizes outside 100..4096 and unreadable pictures.
RgbImage ComposeFramePreview(const PreviewRequest& request);
