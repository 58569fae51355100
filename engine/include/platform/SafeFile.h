#pragma once
// Crash-safe replacement of a file: the new bytes go to a temporary file in the same
// folder, are flushed and synced, then renamed over the old file. On any failure the old
// file is untouched and the temporary file removed.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Replaces the file that matches the path ignoring case (an exact match first), else
// creates it under the name given. What is there and no regular file (a FIFO, a device, a
// folder) is left as it is, and the write fails.
bool WriteFileAtomically(const std::wstring& path, const void* data, size_t size);
// The same with the file name taken exactly as given (the folder still resolved ignoring
// case): a neighbour that differs from it in case alone is never replaced.
bool WriteFileAtomicallyExactName(const std::wstring& path, const void* data, size_t size);
bool RemoveFile(const std::wstring& path);
// Whether a file of the folder can take bytes: a temporary file is written, synced and
// removed. A folder that allows writing can still be full.
bool CanWriteIn(const std::wstring& folder);

// The name of the file a temporary file of this writer was meant to replace
// (".Anna.dat.tmpAb3xYz" -> "Anna.dat"); empty for any other name.
std::wstring TargetOfTempFile(const std::wstring& fileName);
// Removes the leftovers of writes that never finished (a killed process): the regular
// files of the folder named like this writer's temporary files whose target `owned`
// accepts. Other files stay. Returns the names removed.
std::vector<std::wstring> RemoveStaleTempFiles(
    const std::wstring& folder, const std::function<bool(const std::wstring& target)>& owned);

// Tests simulate a failing disk: the hook is asked before each write of a chunk with the
// byte offset; returning false makes that write fail. Empty hook: no failures.
void SetWriteFaultHookForTests(std::function<bool(size_t offset)> hook);
// Tests stand in for the write call itself (a disk that takes nothing, short writes,
// interrupted calls). Empty: the system's write.
void SetWriteCallForTests(std::function<ssize_t(int fd, const void* bytes, size_t size)> call);

}  // namespace platform
