// frame_artwork: draws the skinned frame's pictures and the application
// icon, and previews the frame at a given window size.
//
//   frame_artwork pictures DIR
//       writes the twelve frame pictures DIR/<name>.jpg
//   frame_artwork icons DIR
//       writes DIR/cipherlet-32.bmp, cipherlet-16.bmp (the window icon: 256
//       colours, index 0 transparent), cipherlet-<size>.png for the icon
//       theme's sizes 16 to 256 (with alpha) and cipherlet.svg
//   frame_artwork preview PICTURES W H OUT.ppm [close|minmax|restore] [CAPTION]
//       composes a W x H window from PICTURES/<name>.jpg into OUT.ppm

#include "app_icon.h"
#include "file_io.h"
#include "frame_pictures.h"
#include "frame_preview.h"
#include "ppm_file.h"

#include "platform/text/exception.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: frame_artwork pictures DIR\n"
    "       frame_artwork icons DIR\n"
    "       frame_artwork preview PICTURES W H OUT.ppm [close|minmax|restore] [CAPTION]\n";

int ParseSize(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw Exception("not a whole number: " + text);
    return value;
}

PreviewButtons ParseButtons(const std::string& text)
{
    if (text == "close")
        return PreviewButtons::CloseOnly;
    if (text == "minmax")
        return PreviewButtons::MinMaxClose;
    if (text == "restore")
        return PreviewButtons::MinRestoreClose;
    throw Exception("buttons must be close, minmax or restore, not " + text);
}

void RunPreview(const std::vector<std::string>& args)
{
    PreviewRequest request;
    request.pictures = args[1];
    request.width = ParseSize(args[2]);
    request.height = ParseSize(args[3]);
    if (args.size() > 5)
        request.buttons = ParseButtons(args[5]);
    if (args.size() > 6)
        request.caption = args[6];
    WriteWholeFile(args[4], EncodePpm(ComposeFramePreview(request)));
}

void Run(const std::vector<std::string>& args)
{
    if (args.size() == 2 && args[0] == "pictures")
        WriteFramePictures(args[1]);
    else if (args.size() == 2 && args[0] == "icons")
        WriteAppIcons(args[1]);
    else if (args.size() >= 5 && args.size() <= 7 && args[0] == "preview")
        RunPreview(args);
    else
        throw Exception(kUsage);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        Run(std::vector<std::string>(argv + 1, argv + argc));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frame_artwork: %s\n", error.what());
        return 1;
    }
}
