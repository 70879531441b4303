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
    if (count >= kWindowSize - kWindowAlignment)
        return ReadFully(offset, buffer, count);
    auto holds = [&](const Window& w) { return offset >= w.offset && offset + count <= w.offset + w.bytes.size(); };
    auto it = std::find_if(windows_.begin(), windows_.end(), holds);
    if (it == windows_.end()) {
        it = windows_.end() - 1;  // the least recently used
        it->offset = offset - offset % kWindowAlignment;
        it->bytes.resize(std::min(kWindowSize, stream_.size - it->offset));
        it->bytes.resize(ReadFully(it->offset, it->bytes.data(), static_cast<unsigned long>(it->bytes.size())));
    }
    std::rotate(windows_.begin(), it, it + 1);
    const Window& w = windows_.front();
    const unsigned long from = offset - w.offset;
    const unsigned long n = from < w.bytes.size() ? std::min<unsigned long>(count, w.bytes.size() - from) : 0;
    if (n > 0)
        std::memcpy(buffer, w.bytes.data() + from, n);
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
