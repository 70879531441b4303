// One libjpeg object's life, written once for every reader and writer of
// JPEG pictures here (the picture decoder, the artwork tool, the artwork
// tests): made with the handlers of jpeg_errors.h, handed to `work`, and
// destroyed however the work ends. An error anywhere in libjpeg jumps back
// here and ends the run with false and errors.message set. Header only, so
// the build-time tools can use it on their own.
//
// The jump skips destructors: `work` may hold no object that has one while
// it calls libjpeg (plain data and what the caller owns only).
#pragma once

#include "platform/graphics/jpeg_errors.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace gfx {

// Runs `work(info)` on a new jpeg_compress_struct or jpeg_decompress_struct;
// `work` returns false (with errors.message set) to fail on its own.
template <typename Info, typename Work>
bool RunJpeg(JpegErrors& errors, Work&& work)
{
    static_assert(std::is_same_v<Info, jpeg_compress_struct> || std::is_same_v<Info, jpeg_decompress_struct>);
    Info info;
    info.err = errors.Install();
    if (setjmp(errors.resume) != 0) {
        jpeg_destroy(reinterpret_cast<j_common_ptr>(&info));
        return false;
    }
    if constexpr (std::is_same_v<Info, jpeg_compress_struct>)
        jpeg_create_compress(&info);
    else
        jpeg_create_decompress(&info);
    const bool done = work(info);
    jpeg_destroy(reinterpret_cast<j_common_ptr>(&info));
    return done;
}

// A picture in memory, its header read before `work(info)` runs (which
// starts the decompression if it wants the pixels).
template <typename Work>
bool ReadJpeg(std::span<const std::uint8_t> bytes, JpegErrors& errors, Work&& work)
{
    return RunJpeg<jpeg_decompress_struct>(errors, [&](jpeg_decompress_struct& info) {
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        return work(info);
    });
}

}  // namespace gfx
