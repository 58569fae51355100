#pragma once
// Writing episode caches. The game only reads them; the cache tool and the tests write
// them here, item for item what CLogic::LoadEpisodDat reads.
#include <cstdint>
#include <string>
#include <vector>

#include "Logic/EpisodData.h"
#include "qmxcore/BinaryStream.h"

// The whole cache file, header and body, of the members the episode loader fills. False,
// with the reason in problem, when the record holds what the form cannot carry so that it
// reads back equal: a text over a line's length or ending in a carriage return, an own
// action that no file lists, a back without both counters and actions, region counters
// that do not pair up.
bool SaveEpisodDat(qmxcore::CBinaryWriter& out, const SEpisodData& episod, std::wstring& problem);

// Reads the episode file (relative to "DataLoc\Episodes\", with its includes, from the
// current folder) as the game does and serialises it. Errors the XML reader logged do not
// stop it: the cache holds what the game would read.
bool BuildEpisodCache(const std::wstring& xmlName, std::vector<uint8_t>& bytes,
                      std::wstring& problem);
// BuildEpisodCache, then writes the bytes to the episode's cache name.
bool WriteEpisodCache(const std::wstring& xmlName, std::wstring& cachePath, std::wstring& problem);
// The XML names of the episodes a logic.xml lists, in order.
bool ListLogicEpisodes(const std::wstring& logicPath, std::vector<std::wstring>& names);
