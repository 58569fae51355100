#pragma once
// A texture of the render system: ARGB pixels kept on the CPU (so it can be locked and
// rewritten) plus whatever the device made of them. Shared by name; the render system
// counts references and frees it with the last release. A texture loaded from a file keeps
// the file's bytes and decodes them when its pixels are first needed (its first draw, a
// Lock, GetPixels): pictures loaded at start-up but never shown are never decoded.
#include <cstdint>
#include <string>
#include <vector>

#include "qmxcore/RenderTypes.h"

namespace qmxcore {

class CRenderSystem;

class CTexture {
public:
    const std::wstring& GetName() const { return mName; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetFormat() const { return mFormat; }
    // Pixels as 0xAARRGGBB, row after row; pitch in bytes. Null for an empty texture.
    uint32_t* Lock(uint32_t flags, int* pitch);
    // Hands the rewritten pixels to the device.
    void Unlock();
    bool IsLocked() const { return mLocked; }
    // Whether the texture is loaded onto the device. A texture loaded later (load-now off)
    // or unloaded goes on at its next Load, or at its first draw.
    bool IsLoaded() const { return mLoaded; }
    // Put on the device again, or taken off it (the pixels stay, so a later draw or Load
    // brings it back). 1, or 0 without an owner.
    int Load();
    int UnLoad();
    // Decodes the file's pixels first when they still wait (a file whose pixels turn out
    // unreadable gives transparent ones, logged).
    const std::vector<uint32_t>& GetPixels() const;
    // Pixels the texture has (width x height), decoded or not.
    size_t GetPixelCount() const;
    // False while the pixels still wait in the file's bytes.
    bool IsDecoded() const { return mEncoded.empty(); }

    // Device data (the GL name of the texture); the null device leaves it 0.
    uintptr_t mDeviceHandle = 0;

private:
    friend class CRenderSystem;
    CTexture() = default;

    CRenderSystem* mOwner = nullptr;
    std::wstring mName;  // empty for a created texture
    std::wstring mKey;   // lookup key (where the file is)
    int mWidth = 0;
    int mHeight = 0;
    int mFormat = kFormatA8R8G8B8;
    int mRefs = 0;
    bool mLocked = false;
    bool mLoaded = false;
    bool mLockReadOnly = false;
    // Filled on first use from mEncoded, which is then dropped.
    mutable std::vector<uint32_t> mPixels;
    mutable std::vector<uint8_t> mEncoded;
};

}  // namespace qmxcore
