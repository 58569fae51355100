#pragma once
// The frame animations' textures, shared by name: every flip-book of one picture holds the
// same engine texture. An entry lives while some animation uses it; the last user takes it
// out. Each user holds its own reference on the texture, so the render system frees it only
// when no animation (and nothing else) holds it any more.
#include <map>
#include <string>

namespace qmxcore {
class CRenderSystem;
class CTexture;
}  // namespace qmxcore

struct SFrameAnimTexture {
    qmxcore::CTexture* texture = nullptr;
    int users = 0;
};

extern std::map<std::wstring, SFrameAnimTexture> FrameAnimTextures;

// The texture of `name` for one more user, entered in the map (load now as given): the
// render system's result; texture is null when it fails.
int AcquireFrameAnimTexture(qmxcore::CRenderSystem* render, const std::wstring& name, bool loadNow,
                            qmxcore::CTexture*& texture);
// One user fewer of the texture, and its reference released (null does nothing); texture
// becomes null.
void ReleaseFrameAnimTexture(qmxcore::CRenderSystem* render, qmxcore::CTexture*& texture);
