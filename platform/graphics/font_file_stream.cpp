#include "platform/graphics/font_file_stream.h"

#include <algorithm>
#include <cstring>

namespace gfx {

FontFileStream::FontFileStream(FT_StreamDesc file, unsigned long size)
{
    stream_.size = size;
    stream_.descriptor = file;
    stream_.pathname.pointer = this;  // FreeType leaves it to the stream's owner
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
    return static_cast<FontFileStream*>(stream->pathname.pointer)->ReadAt(offset, buffer, count);
}

unsigned long FontFileStream::ReadAt(unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (offset >= stream_.size || count == 0)
        return 0;
    count = std::min(count, stream_.size - offset);
    if (count >= kWindowSize)
        return ReadFully(offset, buffer, count);
    if (offset < windowOffset_ || offset + count > windowOffset_ + window_.size()) {
        window_.resize(std::min(kWindowSize, stream_.size - offset));
        windowOffset_ = offset;
        window_.resize(ReadFully(offset, window_.data(), static_cast<unsigned long>(window_.size())));
    }
    const unsigned long from = offset - windowOffset_;
    const unsigned long n = from < window_.size() ? std::min<unsigned long>(count, window_.size() - from) : 0;
    if (n > 0)
        std::memcpy(buffer, window_.data() + from, n);
    return n;
}

unsigned long FontFileStream::ReadFully(unsigned long offset, unsigned char* buffer, unsigned long count) const
{
    unsigned long done = 0;
    while (done < count) {
        const unsigned long n = ReadSome(stream_.descriptor, static_cast<unsigned long long>(offset) + done,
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
