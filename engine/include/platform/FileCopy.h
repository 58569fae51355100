#pragma once
// Copies of files into the user's own folders (the extras' pictures and music).
#include <string>

namespace platform {

enum class ECopyResult : int {
    Copied = 0,  // the new file holds the source's bytes
    Exists = 1,  // a file of that name was there already and stays as it was
    Failed = 2,  // nothing was written (no source, no folder, a full disk)
};

// Copies `from` to `to` and never overwrites: an existing `to` (a file, a folder or a
// link, even a dangling one) is left alone. The new file is created exclusively, so two
// copies racing for one name never mix their bytes; a copy that fails half-way removes
// what it wrote.
ECopyResult CopyFileNoOverwrite(const std::wstring& from, const std::wstring& to);

}  // namespace platform
