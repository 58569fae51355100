#include "Objects/FrameAnimTextures.h"

#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"

int AcquireFrameAnimTexture(qmxcore::CRenderSystem* render, const std::wstring& name, bool loadNow,
                            qmxcore::CTexture*& texture) {
    texture = nullptr;
    if (render == nullptr)
        return -1;
    // Every user holds a reference of its own: the render system shares one texture by name,
    // and one user's release never frees what another still draws.
    qmxcore::CTexture* loaded = nullptr;
    const int result = render->LoadTexture(name.c_str(), loaded, loadNow, false);
    if (result < 0 || loaded == nullptr)
        return result < 0 ? result : -1;
    SFrameAnimTexture& entry = FrameAnimTextures[name];
    // An entry of another texture is left over from a render system that is gone: its users
    // went with it, so it is not counted on.
    if (entry.texture != loaded)
        entry = SFrameAnimTexture{loaded, 0};
    ++entry.users;
    texture = loaded;
    return result;
}

void ReleaseFrameAnimTexture(qmxcore::CRenderSystem* render, qmxcore::CTexture*& texture) {
    if (texture == nullptr)
        return;
    for (auto it = FrameAnimTextures.begin(); it != FrameAnimTextures.end(); ++it) {
        if (it->second.texture != texture)
            continue;
        if (--it->second.users <= 0)
            FrameAnimTextures.erase(it);
        break;
    }
    if (render != nullptr)
        render->ReleaseTexture(texture);
    texture = nullptr;
}
