/*
 * CachedCaseVariants stats the folder, looks for a listing under its device and inode, and returns
 * the matching names from it if the change time still agrees. Otherwise it reads the folder again,
 * answers from that fresh listing and stores it only when the folder's time is old enough. The
 * cache is one shared object behind a mutex, which is not held while a folder is read.
 * ForgetNativeFolderListing drops an entry by the same key.
 */
#include "FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// File times come from a coarse clock; a folder changed less than this before it was read
// may change again without its time moving.
constexpr int64_t kRacyNanoseconds = 100'000'000;
// Far more folders than the game's data has; past it the cache starts over.
constexpr size_t kMaxFolders = 4096;

// Device and inode name the folder itself, so different spellings of one path share a listing.
struct SFolderKey {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const SFolderKey&) const = default;
};

struct SFolderKeyHash {
    size_t operator()(const SFolderKey& key) const {
        return std::hash<uint64_t>{}(static_cast<uint64_t>(key.inode) * 31u +
                                     static_cast<uint64_t>(key.device));
    }
};

struct SListing {
    int64_t changed = 0;  // the folder's change time when read
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
};

struct SCache {
    std::mutex lock;
    std::unordered_map<SFolderKey, SListing, SFolderKeyHash> folders;
};

SCache& Cache() {
    static SCache cache;
    return cache;
}

// Atomic because Read runs outside the cache lock.
std::atomic<size_t> gReads{0};

int64_t Nanoseconds(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Adding, removing or renaming an entry moves the folder's modification time.
int64_t ChangeTime(const struct stat& st) {
    return Nanoseconds(st.st_mtim);
}

int64_t Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// Only ASCII letters change; bytes of other UTF-8 characters must match exactly.
std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// The result may point into `folder`, so it is valid only while that string lives unchanged.
const char* NativeFolder(const std::string& folder) {
    return folder.empty() ? "." : folder.c_str();
}

bool Read(const std::string& folder, SListing& listing) {
    DIR* dir = ::opendir(NativeFolder(folder));
    if (!dir)
        return false;
    ++gReads;
    while (const dirent* entry = ::readdir(dir))
        listing.byFolded[Folded(entry->d_name)].emplace_back(entry->d_name);
    ::closedir(dir);
    // readdir gives no fixed order; sorting keeps the choice between "Map" and "map" the same on
    // each read.
    for (auto& [folded, names] : listing.byFolded)
        std::sort(names.begin(), names.end());
    return true;
}

std::vector<std::string> Lookup(const SListing& listing, const std::string& name) {
    const auto found = listing.byFolded.find(Folded(name));
    return found == listing.byFolded.end() ? std::vector<std::string>() : found->second;
}

}  // namespace

std::vector<std::string> CachedCaseVariants(const std::string& folder, const std::string& name) {
    struct stat st;
    if (::stat(NativeFolder(folder), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const SFolderKey key{st.st_dev, st.st_ino};
    // Taken before the read: a change made meanwhile moves the folder's time on, and the next
    // lookup then sees a mismatch and reads again.
    const int64_t changed = ChangeTime(st);
    SCache& cache = Cache();
    {
        std::lock_guard guard(cache.lock);
        const auto found = cache.folders.find(key);
        if (found != cache.folders.end()) {
            if (found->second.changed == changed)
                return Lookup(found->second, name);
            cache.folders.erase(found);
        }
    }
    const int64_t readAt = Now();
    SListing listing;
    listing.changed = changed;
    if (!Read(folder, listing))
        return {};
    std::vector<std::string> variants = Lookup(listing, name);
    // A folder changed 50 ms before the read gives 50,000,000, which is not above the limit: the
    // answer is returned but not kept.
    if (readAt - changed > kRacyNanoseconds) {
        std::lock_guard guard(cache.lock);
        if (cache.folders.size() >= kMaxFolders)
            cache.folders.clear();
        // Another thread may have stored the same folder since the lock was released; the later
        // listing replaces it.
        cache.folders.insert_or_assign(key, std::move(listing));
    }
    return variants;
}

void ForgetNativeFolderListing(const std::string& folder) {
    SCache& cache = Cache();
    struct stat st;
    std::lock_guard guard(cache.lock);
    // Without a stat there is no key to erase by, so the whole cache goes.
    if (::stat(NativeFolder(folder), &st) != 0) {
        cache.folders.clear();
        return;
    }
    cache.folders.erase(SFolderKey{st.st_dev, st.st_ino});
}

size_t FolderListingReads() {
    return gReads.load();
}

}  // namespace platform
