/*
 * Moves whole files between disk and byte vectors in binary mode, turning stream failures into
 * exceptions.
 */
#include "file_io.h"

#include "platform/text/exception.h"

#include <fstream>
#include <iterator>

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Exception("cannot open " + path.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw Exception("cannot read " + path.string());
    return bytes;
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncation empties an existing file at once, so a later failure does not bring back its old
    // contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw Exception("cannot create " + path.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here reports errors in buffered bytes that the destructor would swallow.
    if (!out.flush())
        throw Exception("cannot write " + path.string());
}
