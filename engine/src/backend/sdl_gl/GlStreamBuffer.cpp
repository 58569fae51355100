#include "GlStreamBuffer.h"

#include <cstring>

namespace qmxsdl {

namespace {
// Every range starts on a boundary any attribute type is happy with.
constexpr GLintptr kAlign = 64;
}  // namespace

void CGlStreamBuffer::Create() {
    if (!mName) {
        glGenBuffers(1, &mName);
    }
    glBindBuffer(mTarget, mName);
    glBufferData(mTarget, mCapacity, nullptr, GL_STREAM_DRAW);
    mOffset = 0;
}

void CGlStreamBuffer::Release() {
    if (mName) {
        glDeleteBuffers(1, &mName);
        mName = 0;
    }
    mOffset = 0;
}

GLintptr CGlStreamBuffer::Upload(const void* data, GLsizeiptr bytes) {
    if (!mName || bytes <= 0) {
        return -1;
    }
    glBindBuffer(mTarget, mName);
    if (bytes > mCapacity) {
        // Larger than the whole ring: a store of its own, and the ring starts over after.
        glBufferData(mTarget, bytes, data, GL_STREAM_DRAW);
        mOffset = mCapacity;
        return 0;
    }
    if (mOffset + bytes > mCapacity) {
        // A fresh store: draws still reading the old one keep it until they are done.
        glBufferData(mTarget, mCapacity, nullptr, GL_STREAM_DRAW);
        mOffset = 0;
    }
    void* target = glMapBufferRange(
        mTarget, mOffset, bytes,
        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!target) {
        return -1;
    }
    std::memcpy(target, data, static_cast<size_t>(bytes));
    glUnmapBuffer(mTarget);
    const GLintptr at = mOffset;
    mOffset = (mOffset + bytes + kAlign - 1) / kAlign * kAlign;
    return at;
}

}  // namespace qmxsdl
