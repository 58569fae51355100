#pragma once
// Scene effect "STRUYA": a stream of water drawn from one scene mesh. It can be off, grow in
// length (the mesh's Z), widen (its X), run, and thin out until it vanishes; while it is on,
// texture layers scroll along it. The scene's reset (Stop 0) switches it off.
#include <cstdint>
#include <vector>

#include "qmxcore/RenderTypes.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"

namespace qmxcore {
class CMesh;
}

struct SStruyaLayer {
    float VOffset = 0.0f;
    float Speed = 0.0f;
    qmxmath::Mat4 TextureMatrix;
};

class CStruya : public qmxgame::CBaseGeometryObject {
public:
    enum EState : int { kOff = -1, kGrowing = 0, kWidening = 1, kRunning = 2, kThinning = 3 };

    explicit CStruya(qmxgame::CGameCore* gameCore);
    ~CStruya() override;

    virtual void SetState(int keepRunning, int type, int immediately);
    virtual bool IsOff() const { return mState == kOff; }

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    int Stop(int mode) override;
    void UpdateTempMatrix() override;
    int LoadTransformForMesh() override;

    int GetState() const { return mState; }
    float GetLengthScale() const { return mLengthScale; }
    float GetWidthScale() const { return mWidthScale; }
    float GetStreamAlpha() const { return mStreamAlpha; }
    float GetTimer() const { return mTimer; }
    int GetKeepRunning() const { return mKeepRunning; }
    const std::vector<SStruyaLayer>& GetLayers() const { return mLayers; }
    const qmxmath::Mat4& GetDrawMatrix() const { return mDrawMatrix; }
    qmxcore::CMesh* GetMesh() const { return mMesh; }

private:
    void Rebuild();
    void ReleaseMesh();

    float mTimer = 0.0f;
    float mTimeBegin = 0.0f;
    float mTimeEnd = 0.0f;
    float mTimeScale = 0.0f;
    float mTime = 0.0f;
    qmxcore::SMaterial mMaterial;
    int mRenderSeting = -1;
    float mLengthScale = 1.0f;
    float mWidthScale = 1.0f;
    int mState = kOff;
    int mKeepRunning = 0;
    float mStreamAlpha = 0.0f;
    qmxmath::Mat4 mDrawMatrix;
    qmxmath::Mat4 mStoredTransform;
    std::vector<SStruyaLayer> mLayers;
    // The engine hands meshes out by pointer; the effect is its one owner.
    qmxcore::CMesh* mMesh = nullptr;
    float mStreamOpacity = 1.0f;
};
