#pragma once
// Scene effect "ANIMATION3D": a clip of the engine's model animations as a scene object. It
// loads one named clip, places it where the scene's model file puts the named model, starts it
// at once and lets the scene play it once, loop it or play it blended from the current pose.
#include <string>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"

namespace qmxgame {
class CModelAnimation3D;
}

class CAnimObject3D : public qmxgame::CBaseGeometryObject {
public:
    explicit CAnimObject3D(qmxgame::CGameCore* gameCore);
    ~CAnimObject3D() override;

    // E_FAIL without NameModel or NameAnimXml, or when the description or the clip does not
    // load; 0 otherwise (also without NameAnim: the effect then shows nothing).
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using qmxgame::CBaseGeometryObject::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override;
    void SetRender2D(int render2D) override;
    void UpdateTempMatrix() override;
    int LoadTransformForMesh() override;
    // 1 stops; 0 stops a clip that does not loop; any other mode does nothing.
    int Stop(int mode) override;

    virtual int RenderAsOverlay(float alpha);
    // Starts the clip as configured by Infinity and Blend.
    virtual int Play();
    virtual int PlayOnce();
    virtual int PlayLoop();
    virtual int PlayBlend();
    virtual int PlayBlendLoop();
    virtual void SetRenderSeting(int seting, int flag);
    // The animation's play state (0 without an animation).
    virtual int IsState() const;

    int GetInfinite() const { return mInfinite; }
    int GetBlend() const { return mBlend; }
    const std::wstring& GetClipName() const { return mClipName; }
    qmxgame::CModelAnimation3D* GetAnimation() const { return mAnimation; }

private:
    // The clip now, then the rest pose queued after it.
    void PlayThenRest(bool blend);

    int mInfinite = 1;
    int mBlend = 0;
    std::wstring mClipName;
    qmxmath::Mat4 mPlacement;
    qmxgame::CModelAnimation3D* mAnimation = nullptr;
};
