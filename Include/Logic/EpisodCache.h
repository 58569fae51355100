#pragma once
// The episode cache: a binary twin of an episode's XML files, read before the XML.
#include <cstddef>
#include <string>

// Size of the header the reader skips, and of the unread block in each back record.
constexpr size_t kEpisodCacheHeaderBytes = 8;

// "DataLoc\Episodes\" + the XML name up to its first '.' (leading dots skipped) + ".dat".
// Empty when the name has nothing before a dot, so no cache is tried.
std::wstring GetEpisodCacheName(const std::wstring& xmlName);
