#pragma once
// One zip pack opened read-only with libzip; entries are found by game path ignoring case.
#include <map>
#include <string>
#include <vector>

#include "platform/Paths.h"

struct zip;

namespace qmxfile {

class CZipPack {
public:
    ~CZipPack();
    // The native path of the archive; false when libzip cannot open it.
    bool Open(const std::string& nativePath);
    // `key` is a normalized path with '/' separators and A-Z lowered.
    bool Contains(const std::wstring& key) const;
    bool Read(const std::wstring& key, std::vector<unsigned char>& bytes) const;
    // The entry when it holds at most `maxBytes` (and at most the pack's own bound); a
    // larger one is TooLarge before anything is inflated.
    platform::EFileRead ReadAtMost(const std::wstring& key, size_t maxBytes,
                                   std::vector<unsigned char>& bytes) const;
    static std::wstring KeyOf(const std::wstring& path);

private:
    zip* mArchive = nullptr;
    std::map<std::wstring, unsigned long long> mEntries;
};

}  // namespace qmxfile
