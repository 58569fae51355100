#pragma once
// Reads a data file the render system needs (models, textures, settings) by its game path:
// backslashes accepted, each component matched ignoring case.
#include <cstdint>
#include <string>
#include <vector>

namespace qmxcore {

bool ReadResourceFile(const std::wstring& path, std::vector<uint8_t>& bytes);
// The folder part of a game path, with its trailing separator ("" when none).
std::wstring ResourceFolder(const std::wstring& path);

}  // namespace qmxcore
