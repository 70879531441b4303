// The executable's version record, as an ELF note that `readelf -n` lists:
// owner "Cipherlet", type 1 (NT_VERSION), and a descriptor of NUL-terminated
// "Field=value" texts. FileVersionFixed and ProductVersionFixed are the
// numeric versions; Locale and CodePage say how the texts are meant to be
// read. Text fields that are not listed are empty.
//
// CIPHERLET_FILE_VERSION and CIPHERLET_PRODUCT_VERSION come from the build.
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr char kOwner[] = "Cipherlet";
constexpr char kRecord[] =
    "FileVersionFixed=" CIPHERLET_FILE_VERSION "\0"
    "ProductVersionFixed=" CIPHERLET_FILE_VERSION "\0"
    "Locale=zh-CN\0"
    "CodePage=936\0"
    "CompanyName=Keltmere\0"
    "FileDescription=Cipherlet\0"
    "FileVersion=" CIPHERLET_FILE_VERSION "\0"
    "ProductName=Cipherlet\0"
    "ProductVersion=" CIPHERLET_PRODUCT_VERSION;

constexpr std::uint32_t kVersionNoteType = 1;

// A note's name and descriptor each fill a whole number of 4-byte words.
constexpr std::size_t Padded(std::size_t size)
{
    return (size + 3) / 4 * 4;
}

template <std::size_t N>
constexpr std::array<char, Padded(N)> PaddedText(const char (&text)[N])
{
    std::array<char, Padded(N)> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = text[i];
    return out;
}

struct VersionNote {
    std::uint32_t nameSize;
    std::uint32_t descriptorSize;
    std::uint32_t type;
    std::array<char, Padded(sizeof kOwner)> name;
    std::array<char, Padded(sizeof kRecord)> descriptor;
};

[[gnu::used, gnu::section(".note.cipherlet.version")]] alignas(4) constinit const VersionNote kVersionNote{
    sizeof kOwner, sizeof kRecord, kVersionNoteType, PaddedText(kOwner), PaddedText(kRecord)};

}  // namespace
