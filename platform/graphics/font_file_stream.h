// A font file that FreeType reads with positioned reads instead of mapping it.
// Mapped, every page FreeType touches (and the kernel's read-around of it)
// counts towards the process's resident memory, which for a large CJK
// collection is over a megabyte at start-up; read, only the tables FreeType
// keeps and the glyphs it loads take memory. FreeType reads many small
// pieces (two bytes at a time through a bitmap strike's index, then the
// glyph's data elsewhere in the file), so small reads are served from a few
// windows of the file, each read at once and the least recently used one
// replaced: about a hundred system calls at start-up instead of seven hundred,
// which under Wine cost 20 ms. The stream must outlive the face opened from
// it. Each platform has its own reading (posix/, windows/).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

class FontFileStream {
public:
    // nullptr when the file (a UTF-8 path) cannot be opened.
    static std::unique_ptr<FontFileStream> Open(const std::string& file);
    ~FontFileStream();
    FontFileStream(const FontFileStream&) = delete;
    FontFileStream& operator=(const FontFileStream&) = delete;

    // For FT_Open_Face with FT_OPEN_STREAM.
    FT_Open_Args Args();

    // Up to `count` bytes at `offset` (FreeType's read, also for tests):
    // how many there were.
    unsigned long ReadAt(unsigned long offset, unsigned char* buffer, unsigned long count);

    // Reads of fewer bytes than this come from the windows, which start at
    // a multiple of kWindowAlignment.
    static constexpr unsigned long kWindowSize = 8 * 1024;
    static constexpr unsigned long kWindowAlignment = 4 * 1024;

private:
    // `file` is the platform's handle, kept in the stream's descriptor.
    FontFileStream(FT_StreamDesc file, unsigned long size);
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
    // The platform's read of up to `count` bytes at `offset`: how many it
    // read, 0 at the end or on an error.
    static unsigned long ReadSome(FT_StreamDesc file, unsigned long long offset, unsigned char* buffer,
                                  unsigned long count);
    static void Close(FT_Stream stream);
    unsigned long ReadFully(unsigned long offset, unsigned char* buffer, unsigned long count) const;

    struct Window {
        unsigned long offset = 0;  // of the first byte in the file
        std::vector<unsigned char> bytes;
    };

    FT_StreamRec stream_{};
    std::array<Window, 4> windows_;  // the most recently used first
};

}  // namespace gfx
