#pragma once
// One file read through the file system, held in memory while open.
#include <cstddef>
#include <string>
#include <vector>

#include "qmxfile/FileSystem.h"

namespace qmxfile {

class CFile {
public:
    // Opens the file by game path; false when the file system has no such file.
    bool OpenFS(const CFileSystem& fileSystem, const std::wstring& name,
                int typeMask = FILE_TYPE_ANY);
    // Copies up to `size` bytes from the read position; returns the count copied.
    size_t Read(void* buffer, size_t size);
    void Close();

    bool IsOpen() const { return mOpen; }
    size_t GetSize() const { return mBytes.size(); }
    size_t GetPosition() const { return mPosition; }
    bool Seek(size_t position);
    const std::vector<unsigned char>& Data() const { return mBytes; }

private:
    std::vector<unsigned char> mBytes;
    size_t mPosition = 0;
    bool mOpen = false;
};

}  // namespace qmxfile
