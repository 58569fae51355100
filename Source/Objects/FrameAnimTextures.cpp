#include "Objects/FrameAnimTextures.h"

#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"

int AcquireFrameAnimTexture(qmxcore::CRenderSystem* render, const std::wstring& name, bool loadNow,
                            qmxcore::CTexture*& texture) {
    texture = nullptr;
    const auto found = FrameAnimTextures.find(name);
    if (found != FrameAnimTextures.end()) {
        ++found->second.users;
        texture = found->second.texture;
        if (loadNow)
            texture->Load();
        return 1;
    }
    if (render == nullptr)
        return -1;
    qmxcore::CTexture* loaded = nullptr;
    const int result = render->LoadTexture(name.c_str(), loaded, loadNow, false);
    if (result < 0 || loaded == nullptr)
        return result < 0 ? result : -1;
    FrameAnimTextures.emplace(name, SFrameAnimTexture{loaded, 1});
    texture = loaded;
    return result;
}

void ReleaseFrameAnimTexture(qmxcore::CRenderSystem* render, qmxcore::CTexture*& texture) {
    if (texture == nullptr)
        return;
    for (auto it = FrameAnimTextures.begin(); it != FrameAnimTextures.end(); ++it) {
        if (it->second.texture != texture)
            continue;
        if (--it->second.users <= 0) {
            qmxcore::CTexture* last = it->second.texture;
            FrameAnimTextures.erase(it);
            if (render != nullptr)
                render->ReleaseTexture(last);
        }
        break;
    }
    texture = nullptr;
}
