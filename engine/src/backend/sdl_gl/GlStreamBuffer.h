#pragma once
// A GL buffer that vertices or indices are streamed through: each upload takes the next
// free range and writes it without waiting for draws still reading earlier ranges; a full
// buffer starts over in a fresh store. Software drivers (llvmpipe) would otherwise finish
// every queued draw before each upload. A store is 1 MB: a software driver zero-fills each
// fresh one, so a larger first store costs the start-up more, while later the filling per
// byte streamed is the same at any size.
#include <epoxy/gl.h>

#include <cstddef>

namespace qmxsdl {

class CGlStreamBuffer {
public:
    explicit CGlStreamBuffer(GLenum target, GLsizeiptr capacity = GLsizeiptr(1) << 20)
        : mTarget(target), mCapacity(capacity) {}

    // Needs a current context.
    void Create();
    void Release();
    // Binds the buffer and copies the bytes in; the byte offset they start at, or -1.
    GLintptr Upload(const void* data, GLsizeiptr bytes);

private:
    GLenum mTarget;
    GLsizeiptr mCapacity;
    GLuint mName = 0;
    GLintptr mOffset = 0;
};

}  // namespace qmxsdl
