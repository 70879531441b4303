// The artwork files the frame and the application use, with their sizes.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

struct FramePictureSize {
    std::string_view name;
    int width;
    int height;
};

inline constexpr std::array<FramePictureSize, 12> kFramePictures = {{
    {"title-left", 81, 49},
    {"title-center", 1024, 49},
    {"title-right", 94, 49},
    {"button-min", 17, 19},
    {"button-max", 17, 19},
    {"button-restore", 17, 19},
    {"button-close", 17, 19},
    {"border-left", 10, 800},
    {"border-right", 13, 800},
    {"bottom-left", 10, 12},
    {"bottom-center", 1024, 12},
    {"bottom-right", 13, 12},
}};

// The window icon's 256-colour bitmaps, and the icon theme's PNG sizes.
inline constexpr std::array<int, 2> kWindowIconSizes = {32, 16};
inline constexpr std::array<int, 7> kThemeIconSizes = {16, 24, 32, 48, 64, 128, 256};

inline std::filesystem::path CommittedPicture(std::string_view name)
{
    return std::filesystem::path(PICTURES_DIR) / (std::string(name) + ".jpg");
}

inline std::filesystem::path IconFile(const std::filesystem::path& folder, int size, std::string_view extension)
{
    return folder / ("cipherlet-" + std::to_string(size) + "." + std::string(extension));
}
