#pragma once
// Writing the binary twin <back>.dat of a scene's logic file. The game only reads twins;
// the twin tool and the tests write them here, section for section what the scene's
// readers read, so a twin written from the XML loads into the same records and maps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CBaseBack;

namespace qmxgame {
class CGameCore;
}

// The reader skips the header unread; ours says what the file is.
constexpr std::array<uint8_t, 8> kBackTwinHeader = {'L', 'W', 'B', 'K', 1, 0, 0, 0};

// <back>.dat beside <back>.xml: the same drive, folder and base name.
std::wstring BackTwinPath(const std::wstring& xmlPath);
// Header, objects section and logic sections of the scene as loaded. False, with the
// reason, when a name cannot be carried by a line that reads back equal.
bool SaveBackTwin(const CBaseBack& back, std::vector<uint8_t>& bytes, std::wstring& problem);
// Reads the logic file by the XML road (through the core's file system, or from the
// current folder without a core) and serialises it.
bool BuildBackTwin(qmxgame::CGameCore* core, const std::wstring& xmlPath,
                   std::vector<uint8_t>& bytes, std::wstring& problem);
// BuildBackTwin from the current folder, then the bytes to the twin's path.
bool WriteBackTwin(const std::wstring& xmlPath, std::wstring& datPath, std::wstring& problem);
