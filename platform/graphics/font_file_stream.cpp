#include "platform/graphics/font_file_stream.h"

namespace gfx {

FontFileStream::FontFileStream(FT_StreamDesc file, unsigned long size)
{
    stream_.size = size;
    stream_.descriptor = file;
    stream_.read = Read;
    stream_.close = Close;
}

FT_Open_Args FontFileStream::Args()
{
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream_;
    return args;
}

// The file stays open until the stream object goes: FreeType also calls
// this when opening a face fails.
void FontFileStream::Close(FT_Stream) {}

}  // namespace gfx
