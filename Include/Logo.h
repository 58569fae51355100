#pragma once
// The start-up logos: "Logo001" to "Logo0010" (.jpg, else .tga) shown one after another,
// each fading in, holding and fading out; a click skips to the fade-out when allowed.
#include <string>
#include <vector>

#include "qmxcore/RenderTypes.h"

namespace qmxcore {
class CInputSystem;
class CRenderSystem;
class CTexture;
}  // namespace qmxcore

struct CLogoFrame {
    qmxcore::CTexture* texture = nullptr;
    float width = 0.0f;  // shown size; 0 takes the texture's
    float height = 0.0f;
    float u = 1.0f;  // texture-coordinate extents
    float v = 1.0f;
};

class CLogo {
public:
    // Fade-in, fade-out and hold seconds, and whether a click may skip.
    CLogo(float fadeIn, float fadeOut, float hold, int skippable);
    ~CLogo();
    CLogo(const CLogo&) = delete;
    CLogo& operator=(const CLogo&) = delete;

    bool Load(const wchar_t* folder, qmxcore::CRenderSystem* renderSystem,
              qmxcore::CInputSystem* inputSystem);
    // 0 once no image is left.
    int Update(float dt, int pollInput);
    int Render(int fromRender);
    void UpdateLayout();
    void ReleaseTextures();

    int GetFrameCount() const { return static_cast<int>(frames.size()); }
    int GetIndex() const { return index; }
    int GetPhase() const { return phase; }
    float GetAlpha() const { return alpha; }
    const CLogoFrame* GetFrame(int i) const;
    const qmxcore::SVertexXYZDiffuseTex1* GetQuad() const { return quad; }

private:
    qmxcore::SVertexXYZDiffuseTex1 quad[4];
    std::vector<CLogoFrame> frames;
    int index = 0;
    int phase = 1;  // 1 fading in, 0 holding, -1 fading out
    float time = 0.0f;
    float alpha = 0.0f;
    qmxcore::CRenderSystem* render = nullptr;
    qmxcore::CInputSystem* input = nullptr;
    int declaration = -1;
    int seting = -1;
    float speed = 1.0f;
    float fadeIn;
    float fadeOut;
    float hold;
    int skippable;
};
