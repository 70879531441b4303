// The version record of the built program, as `readelf -n` (binutils)
// reports it: the note of owner "Cipherlet" whose descriptor is a list of
// NUL-terminated "Field=value" texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string RunCommand(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string out;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        out.append(chunk, n);
    return out;
}

// The descriptor bytes of the note owned by `owner`, from readelf's listing.
std::string NoteDescriptor(const std::string& listing, const std::string& owner)
{
    std::istringstream lines(listing);
    std::string line;
    bool inNote = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == owner) {
            inNote = true;
        } else if (inNote && line.find("description data:") != std::string::npos) {
            std::istringstream hex(line.substr(line.find(':') + 1));
            std::string bytes;
            unsigned value = 0;
            while (hex >> std::hex >> value)
                bytes.push_back(static_cast<char>(value));
            return bytes;
        }
    }
    return {};
}

std::map<std::string, std::string> Fields(const std::string& descriptor)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < descriptor.size()) {
        const std::size_t end = std::min(descriptor.find('\0', start), descriptor.size());
        const std::string entry = descriptor.substr(start, end - start);
        if (const std::size_t eq = entry.find('='); eq != std::string::npos)
            fields[entry.substr(0, eq)] = entry.substr(eq + 1);
        start = end + 1;
    }
    return fields;
}

TEST(VersionNote, ReadelfShowsTheVersionRecord)
{
    const std::string listing = RunCommand("readelf -n '" CIPHERLET_EXECUTABLE "' 2>&1");
    ASSERT_NE(listing.find(".note.cipherlet.version"), std::string::npos) << listing;
    const std::string descriptor = NoteDescriptor(listing, "Cipherlet");
    ASSERT_FALSE(descriptor.empty()) << listing;
    const std::map<std::string, std::string> expected = {
        {"CompanyName", "Keltmere"},
        {"FileDescription", "Cipherlet"},
        {"FileVersion", "1.2.2009.522"},
        {"ProductName", "Cipherlet"},
        {"ProductVersion", "1.2.0.0"},
        {"FileVersionFixed", "1.2.2009.522"},
        {"ProductVersionFixed", "1.2.2009.522"},
        {"Locale", "zh-CN"},
        {"CodePage", "936"},
    };
    EXPECT_EQ(Fields(descriptor), expected);
}

}  // namespace
