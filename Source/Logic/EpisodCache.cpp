// The cache's name beside its episode file.
#include "Logic/EpisodCache.h"

std::wstring GetEpisodCacheName(const std::wstring& xmlName) {
    const size_t first = xmlName.find_first_not_of(L'.');
    if (first == std::wstring::npos)
        return std::wstring();
    // Leading dots are skipped, then the name ends at its first dot: "Ep1.v2.xml" gives
    // "DataLoc\Episodes\Ep1.dat".
    const size_t dot = xmlName.find(L'.', first);
    return L"DataLoc\\Episodes\\" + xmlName.substr(first, dot - first) + L".dat";
}
