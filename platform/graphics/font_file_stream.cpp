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

// FreeType's read: a count of 0 is a seek, which answers 0 when the offset
// is inside the file; otherwise the number of bytes read.
unsigned long FontFileStream::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                   unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    unsigned long done = 0;
    while (done < count) {
        const unsigned long n = ReadSome(stream->descriptor, static_cast<unsigned long long>(offset) + done,
                                         buffer + done, count - done);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// The file stays open until the stream object goes: FreeType also calls
// this when opening a face fails.
void FontFileStream::Close(FT_Stream) {}

}  // namespace gfx
