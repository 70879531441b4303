// Reading font files in the browser: a file of the program's own file
// system (the fonts the page brings, cipherlet.data) with pread(); a file
// the site keeps in pieces (tools: app/web/web_program.cmake) by fetching
// the pieces a read needs the first time it needs them, the program set
// aside meanwhile (Asyncify), so that a large face costs only what is read
// of it. Such a file is named "<url>": its size is at "<url>.size" and its
// pieces of kPieceSize bytes at "<url>.000", "<url>.001" and so on.
#include "platform/graphics/font_file_stream.h"
#include "platform/graphics/web/web_font_pieces.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// Fetches `url` into `buffer`: the bytes it holds (at most `capacity`), -1
// when it could not be fetched.
EM_ASYNC_JS(int, web_font_fetch, (const char* url, unsigned char* buffer, int capacity), {
    try {
        const response = await fetch(UTF8ToString(url));
        if (!response.ok) return -1;
        const bytes = new Uint8Array(await response.arrayBuffer());
        const n = Math.min(bytes.length, capacity);
        HEAPU8.set(bytes.subarray(0, n), buffer);
        return n;
    } catch (e) {
        return -1;
    }
});

namespace gfx {

namespace {

struct WebFontFile {
    int fd = -1;              // a file of the program's own file system
    std::string url;          // else a file kept in pieces on the site
    std::map<unsigned long, std::vector<unsigned char>> pieces;
};

WebFontFile& FileOf(FT_StreamDesc desc) { return *static_cast<WebFontFile*>(desc.pointer); }

// The piece's bytes, fetched once; empty when it could not be.
const std::vector<unsigned char>& Piece(WebFontFile& file, unsigned long index)
{
    auto it = file.pieces.find(index);
    if (it != file.pieces.end())
        return it->second;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%03lu", index);
    std::vector<unsigned char> bytes(kFontPieceSize);
    const int n = web_font_fetch((file.url + suffix).c_str(), bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    // A piece that failed is asked again by a later read.
    if (bytes.empty()) {
        static const std::vector<unsigned char> none;
        return none;
    }
    return file.pieces.emplace(index, std::move(bytes)).first->second;
}

}  // namespace

std::unique_ptr<FontFileStream> FontFileStream::Open(const std::string& path)
{
    auto file = std::make_unique<WebFontFile>();
    unsigned long size = 0;
    if (path.rfind(kFontPiecesPrefix, 0) == 0) {
        file->url = path.substr(std::strlen(kFontPiecesPrefix));
        char text[32] = {};
        const int n = web_font_fetch((file->url + ".size").c_str(), reinterpret_cast<unsigned char*>(text),
                                     sizeof text - 1);
        if (n <= 0)
            return nullptr;
        size = std::strtoul(text, nullptr, 10);
        if (size == 0)
            return nullptr;
    } else {
        file->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file->fd < 0)
            return nullptr;
        struct stat info {};
        if (::fstat(file->fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(file->fd);
            return nullptr;
        }
        size = static_cast<unsigned long>(info.st_size);
    }
    FT_StreamDesc desc{};
    desc.pointer = file.release();
    return std::unique_ptr<FontFileStream>(new FontFileStream(desc, size));
}

FontFileStream::~FontFileStream()
{
    WebFontFile* file = &FileOf(stream_.descriptor);
    if (file->fd >= 0)
        ::close(file->fd);
    delete file;
}

unsigned long FontFileStream::ReadSome(FT_StreamDesc desc, unsigned long long offset, unsigned char* buffer,
                                       unsigned long count)
{
    WebFontFile& file = FileOf(desc);
    if (file.fd >= 0) {
        for (;;) {
            const ssize_t n = ::pread(file.fd, buffer, count, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR)
                continue;
            return n > 0 ? static_cast<unsigned long>(n) : 0;
        }
    }
    const unsigned long index = static_cast<unsigned long>(offset / kFontPieceSize);
    const std::vector<unsigned char>& piece = Piece(file, index);
    const unsigned long start = static_cast<unsigned long>(offset % kFontPieceSize);
    if (start >= piece.size())
        return 0;
    const unsigned long n = std::min<unsigned long>(count, static_cast<unsigned long>(piece.size()) - start);
    std::memcpy(buffer, piece.data() + start, n);
    return n;
}

}  // namespace gfx
