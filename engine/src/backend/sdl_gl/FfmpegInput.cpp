/*
 * Feeds a demuxer from a stdio file or from a private copy of a memory block, behind one read and
 * seek interface. A factory fills in the source and its size, then builds the AVIOContext whose
 * callbacks lead back to the object. Both sources share one logical position, which reads advance,
 * seeks set and side reads put back.
 */
#include "FfmpegInput.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

#include "platform/Paths.h"

namespace qmxvideo {

namespace {
constexpr int kBufferBytes = 32 * 1024;
}

std::unique_ptr<CFfmpegInput> CFfmpegInput::FromFile(const std::wstring& path) {
    std::unique_ptr<CFfmpegInput> input(new CFfmpegInput());
    input->mFile = platform::OpenFile(path, "rb");
    if (input->mFile == nullptr || fseeko(input->mFile, 0, SEEK_END) != 0) {
        return nullptr;
    }
    // The size is taken once, here; reads and seeks are held to it from then on.
    input->mSize = ftello(input->mFile);
    if (input->mSize < 0 || fseeko(input->mFile, 0, SEEK_SET) != 0 || !input->MakeContext()) {
        return nullptr;
    }
    return input;
}

std::unique_ptr<CFfmpegInput> CFfmpegInput::FromMemory(const uint8_t* data, size_t size) {
    std::unique_ptr<CFfmpegInput> input(new CFfmpegInput());
    input->mMemory.assign(data, data + size);
    input->mSize = static_cast<int64_t>(size);
    if (!input->MakeContext()) {
        return nullptr;
    }
    return input;
}

// avio_context_free does not free the buffer, so that goes first, while the context can still be
// asked for it.
CFfmpegInput::~CFfmpegInput() {
    if (mContext != nullptr) {
        // The demuxer may have swapped the buffer for a bigger one: free what it holds now.
        av_freep(&mContext->buffer);
        avio_context_free(&mContext);
    }
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
}

// The context keeps a raw pointer to this object, so the object must stay at one address and
// outlive whatever reads through the context. Until avio_alloc_context succeeds the buffer belongs
// to this method, which frees it on failure.
bool CFfmpegInput::MakeContext() {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (buffer == nullptr) {
        return false;
    }
    mContext = avio_alloc_context(buffer, kBufferBytes, 0, this, &CFfmpegInput::Read, nullptr,
                                  &CFfmpegInput::Seek);
    if (mContext == nullptr) {
        av_free(buffer);
        return false;
    }
    return true;
}

// The request is cut to what remains: at position 90 of 100, a request for 32768 bytes gives 10.
// The end is reported as AVERROR_EOF, not as 0.
int CFfmpegInput::ReadBytes(uint8_t* buffer, int size) {
    if (size <= 0 || mPosition >= mSize) {
        return AVERROR_EOF;
    }
    const int64_t count = std::min<int64_t>(size, mSize - mPosition);
    size_t got = 0;
    if (mFile != nullptr) {
        // The file is repositioned for each read, because mPosition is what counts: SeekTo and
        // ReadAt change it without touching the file.
        if (fseeko(mFile, mPosition, SEEK_SET) != 0) {
            return AVERROR(EIO);
        }
        got = std::fread(buffer, 1, static_cast<size_t>(count), mFile);
    } else {
        std::memcpy(buffer, mMemory.data() + mPosition, static_cast<size_t>(count));
        got = static_cast<size_t>(count);
    }
    if (got == 0) {
        return AVERROR_EOF;
    }
    mPosition += static_cast<int64_t>(got);
    return static_cast<int>(got);
}

int64_t CFfmpegInput::SeekTo(int64_t offset, int whence) {
    // AVSEEK_FORCE is a flag mixed into whence and must go before the comparisons. AVSEEK_SIZE
    // asks for the size and moves nothing.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) {
        return mSize;
    }
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = mPosition;
    } else if (whence == SEEK_END) {
        base = mSize;
    } else if (whence != SEEK_SET) {
        return AVERROR(EINVAL);
    }
    // Overflow-safe: a hostile offset must not wrap around.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0 || base + offset > mSize) {
        return AVERROR(EINVAL);
    }
    // A position equal to mSize is allowed, and the next read there reports the end. With 100
    // bytes, SEEK_END with -10 gives 90, while +1 is refused and leaves the position as it was.
    mPosition = base + offset;
    return mPosition;
}

int CFfmpegInput::Read(void* self, uint8_t* buffer, int size) {
    return static_cast<CFfmpegInput*>(self)->ReadBytes(buffer, size);
}

int64_t CFfmpegInput::Seek(void* self, int64_t offset, int whence) {
    return static_cast<CFfmpegInput*>(self)->SeekTo(offset, whence);
}

std::vector<uint8_t> CFfmpegInput::ReadAt(int64_t offset, size_t count) {
    std::vector<uint8_t> bytes;
    if (offset < 0 || offset >= mSize) {
        return bytes;
    }
    const int64_t saved = mPosition;
    mPosition = offset;
    bytes.resize(
        static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), mSize - offset)));
    size_t filled = 0;
    // ReadBytes may return less than asked, so it is repeated until the range is full or a read
    // fails; the result is then cut to what arrived.
    while (filled < bytes.size()) {
        const int got = ReadBytes(bytes.data() + filled, static_cast<int>(bytes.size() - filled));
        if (got <= 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    mPosition = saved;
    return bytes;
}

}  // namespace qmxvideo
