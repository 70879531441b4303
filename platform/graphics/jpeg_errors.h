// libjpeg's error handling: libjpeg's default ends the process on an error;
// with these handlers an error jumps back to the caller's setjmp with its
// message kept, a warning (damaged data) counts as an error, and nothing is
// printed. Used through RunJpeg and ReadJpeg (jpeg_run.h), which hold the
// setjmp. Header only, so the build-time tools can use it on their own.
#pragma once

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace gfx {

struct JpegErrors {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it points here too
    std::jmp_buf resume;
    char message[JMSG_LENGTH_MAX] = {};

    // Sets up `base` with these handlers; returns it for info.err.
    jpeg_error_mgr* Install()
    {
        jpeg_std_error(&base);
        base.error_exit = Exit;
        base.emit_message = Emit;
        base.output_message = Drop;
        return &base;
    }

private:
    [[noreturn]] static void Exit(j_common_ptr info)
    {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        info->err->format_message(info, errors->message);
        std::longjmp(errors->resume, 1);
    }
    // Level -1 is a warning; trace messages (0 and up) are dropped.
    static void Emit(j_common_ptr info, int level)
    {
        if (level < 0)
            Exit(info);
    }
    static void Drop(j_common_ptr) {}
};

}  // namespace gfx
