// Whole-file reads and writes; failures throw Exception naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
