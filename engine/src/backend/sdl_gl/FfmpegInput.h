#pragma once
// Clip bytes for the demuxer through a custom AVIOContext, from a file or from memory.
// FFmpeg's own protocols are never used, so a clip path cannot reach the network or
// another file, and the fuzz target drives the same path from memory.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct AVIOContext;

namespace qmxvideo {

class CFfmpegInput {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<CFfmpegInput> FromFile(const std::wstring& path);
    static std::unique_ptr<CFfmpegInput> FromMemory(const uint8_t* data, size_t size);
    ~CFfmpegInput();
    CFfmpegInput(const CFfmpegInput&) = delete;
    CFfmpegInput& operator=(const CFfmpegInput&) = delete;

    // The context the demuxer reads through; null when it could not be made.
    AVIOContext* Context() const { return mContext; }
    int64_t Size() const { return mSize; }
    // Up to `count` bytes at `offset`, without moving the demuxer's position.
    std::vector<uint8_t> ReadAt(int64_t offset, size_t count);

private:
    CFfmpegInput() = default;
    bool MakeContext();
    int ReadBytes(uint8_t* buffer, int size);
    int64_t SeekTo(int64_t offset, int whence);
    static int Read(void* self, uint8_t* buffer, int size);
    static int64_t Seek(void* self, int64_t offset, int whence);

    std::FILE* mFile = nullptr;
    std::vector<uint8_t> mMemory;
    int64_t mSize = 0;
    int64_t mPosition = 0;
    AVIOContext* mContext = nullptr;
};

}  // namespace qmxvideo
