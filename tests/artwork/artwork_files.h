// The artwork files the frame and the application use, with their sizes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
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

// The frame pictures are drawn at each of these scales, as <name>@<s>x.jpg
// beyond the first.
inline constexpr std::array<int, 3> kPictureScales = {1, 2, 3};

inline std::string ScaledPictureName(std::string_view name, int scale)
{
    return scale == 1 ? std::string(name) : std::string(name) + "@" + std::to_string(scale) + "x";
}

inline std::filesystem::path CommittedPicture(std::string_view name, int scale = 1)
{
    return std::filesystem::path(PICTURES_DIR) / (ScaledPictureName(name, scale) + ".jpg");
}

inline std::filesystem::path IconFile(const std::filesystem::path& folder, int size, std::string_view extension)
{
    return folder / ("cipherlet-" + std::to_string(size) + "." + std::string(extension));
}
