/*
 * Indexes a zip archive once on opening and reads entries from it on demand. Open maps each file's
 * normalized, lowered name to its index in the archive, and lookups go through that map instead of
 * libzip's own name search. Keys passed in must therefore come from KeyOf or match its form. Read
 * is ReadAtMost with the pack's own limit and the outcome reduced to a bool.
 */
#include "ZipPack.h"

#include <zip.h>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace qmxfile {

namespace {
// A pack entry larger than this is refused: a hostile archive must not make us allocate
// whatever its header claims.
constexpr zip_uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;
}  // namespace

CZipPack::~CZipPack() {
    // Closes the archive without writing anything back.
    if (mArchive)
        zip_discard(mArchive);
}

// "/Data/UI/A.tga" becomes "data/ui/a.tga". Only A-Z is lowered, so other letters must match in
// case.
std::wstring CZipPack::KeyOf(const std::wstring& path) {
    std::wstring key = qmxcore::ToLowerAscii(platform::NormalizeSeparators(path));
    while (key.starts_with(L"./"))
        key.erase(0, 2);
    while (key.starts_with(L"/"))
        key.erase(0, 1);
    return key;
}

bool CZipPack::Open(const std::string& nativePath) {
    int error = 0;
    mArchive = zip_open(nativePath.c_str(), ZIP_RDONLY, &error);
    if (!mArchive)
        return false;
    const zip_int64_t count = zip_get_num_entries(mArchive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // libzip guesses the encoding of the stored name and returns UTF-8, which is what FromUtf8
        // expects.
        const char* name = zip_get_name(mArchive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name || !*name)
            continue;
        const std::wstring key = KeyOf(qmxcore::FromUtf8(name));
        if (key.empty() || key.back() == L'/')
            continue;                                               // folders
        mEntries.emplace(key, static_cast<unsigned long long>(i));  // first of equals wins
    }
    return true;
}

bool CZipPack::Contains(const std::wstring& key) const {
    return mEntries.count(key) != 0;
}

bool CZipPack::Read(const std::wstring& key, std::vector<unsigned char>& bytes) const {
    return ReadAtMost(key, kMaxEntryBytes, bytes) == platform::EFileRead::Read;
}

platform::EFileRead CZipPack::ReadAtMost(const std::wstring& key, size_t maxBytes,
                                         std::vector<unsigned char>& bytes) const {
    bytes.clear();
    const auto found = mEntries.find(key);
    if (found == mEntries.end())
        return platform::EFileRead::Missing;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Without a valid size the entry could be neither bounded nor given a buffer, so it counts as
    // failed.
    if (zip_stat_index(mArchive, found->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return platform::EFileRead::Failed;
    // Both limits are checked before the buffer is sized, so an oversized entry costs no
    // allocation.
    if (stat.size > kMaxEntryBytes || stat.size > maxBytes)
        return platform::EFileRead::TooLarge;
    zip_file_t* file = zip_fopen_index(mArchive, found->second, 0);
    if (!file)
        return platform::EFileRead::Failed;
    bytes.resize(static_cast<size_t>(stat.size));
    // An empty entry needs no read: got is 0, equals the size and counts as success.
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    // A short or failed read, or a checksum error, means a damaged pack.
    const bool closed = zip_fclose(file) == 0;
    const bool ok = got == static_cast<zip_int64_t>(bytes.size()) && closed;
    if (!ok) {
        // Callers get the whole entry or nothing, not a partial read.
        bytes.clear();
        return platform::EFileRead::Failed;
    }
    return platform::EFileRead::Read;
}

}  // namespace qmxfile
