#pragma once
// Each folder's names grouped by their A-Z-folded form, read once and kept until the folder
// changes: a file that is not there then costs a lookup, not a scan of the whole folder.
// A listing is trusted only while the folder's change time is what it was when read, and
// only once that time lies clearly before the read (a change in the same clock tick would
// not move it); the game's own writes drop the listing at once.
#include <string>
#include <vector>

namespace platform {

// Names in the folder equal to `name` ignoring A-Z case, sorted.
std::vector<std::string> CachedCaseVariants(const std::string& folder, const std::string& name);
// Drops the listing of the folder ("" is the current folder).
void ForgetNativeFolderListing(const std::string& folder);
// How many folder reads the cache has made; tests and benchmarks look at it.
size_t FolderListingReads();

}  // namespace platform
