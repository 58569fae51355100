#pragma once
// Crash-safe replacement of a file: the new bytes go to a temporary file in the same
// folder, are flushed and synced, then renamed over the old file. On any failure the old
// file is untouched and the temporary file removed.
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

bool WriteFileAtomically(const std::wstring& path, const void* data, size_t size);
bool RemoveFile(const std::wstring& path);

// Tests simulate a failing disk: the hook is asked before each write of a chunk with the
// byte offset; returning false makes that write fail. Empty hook: no failures.
void SetWriteFaultHookForTests(std::function<bool(size_t offset)> hook);

}  // namespace platform
