/*
 * Loads a whole file through the file system on opening, then serves Read and Seek from memory.
 */
#include "qmxfile/File.h"

#include <algorithm>
#include <cstring>

namespace qmxfile {

bool CFile::OpenFS(const CFileSystem& fileSystem, const std::wstring& name, int typeMask) {
    Close();
    mOpen = fileSystem.ReadFile(name, mBytes, typeMask);
    if (!mOpen)
        mBytes.clear();
    return mOpen;
}

size_t CFile::Read(void* buffer, size_t size) {
    if (!mOpen || !buffer)
        return 0;
    // Seek and Read keep mPosition within the size, so this cannot wrap; at the end of the data it
    // gives 0.
    const size_t count = std::min(size, mBytes.size() - mPosition);
    if (count > 0)
        std::memcpy(buffer, mBytes.data() + mPosition, count);
    mPosition += count;
    return count;
}

bool CFile::Seek(size_t position) {
    if (!mOpen || position > mBytes.size())
        return false;
    mPosition = position;
    return true;
}

void CFile::Close() {
    mBytes.clear();
    mBytes.shrink_to_fit();
    mPosition = 0;
    mOpen = false;
}

}  // namespace qmxfile
