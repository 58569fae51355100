#pragma once
// Scene effect "FIRE": a fire simulated in a small grid of palette indices, seeded hot in a
// strip near the bottom and spread upwards while it cools, turned into a live texture each
// step and drawn on an upright quad over a scene model's box. Texture row 0 is the quad's
// bottom.
#include <cstdint>
#include <string>
#include <vector>

#include "qmxcore/RenderTypes.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
}

struct SFireParams {
    qmxmath::Vec3 Position;
    qmxmath::Vec3 UpperLeft;
    qmxmath::Vec3 UpperRight;
    qmxmath::Vec3 LowerLeft;
    qmxmath::Vec3 LowerRight;
    float DeltaTime = 0.0f;
    int32_t BuiltInPalette = 0;
    int32_t TSizeX = 0;
    int32_t TSizeY = 0;
    float KoefRand = 0.1f;
    std::wstring RenderSeting;
    int32_t KoefUgasanie = 0;
    float Alpha = 1.0f;
    std::wstring TexturePalitra;
};

class CFire : public qmxgame::CBaseGeometryObject {
public:
    static constexpr int kMinSize = 16;
    // A larger grid is refused: its size comes from a file a modder can touch.
    static constexpr int kMaxSize = 1024;
    static constexpr int kMaxStepsPerUpdate = 5;
    static constexpr int kBuiltInPaletteSize = 100;

    explicit CFire(qmxgame::CGameCore* gameCore);
    ~CFire() override;

    virtual int Init(const SFireParams& params);
    virtual void SetKoefUgasanie(int koef);
    virtual qmxmath::Vec3 GetCenter() const;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return mMaterial.diffuse.a; }
    int LoadTransformForMesh() override;

    int GetWidth() const { return mW; }
    int GetHeight() const { return mH; }
    float GetStepInterval() const { return mStepInterval; }
    int GetKoefUgasanie() const { return mKoefUgasanie; }
    const std::vector<int32_t>& GetGrid() const { return mGrid; }
    const std::vector<uint32_t>& GetPalette() const { return mPalette; }
    qmxcore::CTexture* GetTexture() const { return mTexture; }
    const qmxcore::SVertexXYZTex1* GetQuad() const { return mQuad; }
    const qmxcore::SMaterial& GetMaterial() const { return mMaterial; }

private:
    void BuildBuiltInPalette();
    void Step();
    void Set(size_t cell, int32_t value);

    qmxcore::SVertexXYZTex1 mQuad[4];
    std::vector<int32_t> mGrid;
    std::vector<uint32_t> mColors;
    std::vector<uint32_t> mPalette;
    float mStepInterval = 0.1f;
    float mAccumulator = 0.0f;
    int mW = 0;
    int mH = 0;
    float mKoefRand = 0.1f;
    int mRenderSeting = -1;
    int mDeclaration = -1;
    int mKoefUgasanie = 1;
    qmxcore::SMaterial mMaterial;
    std::wstring mModelFile;
    std::wstring mModelName;
    qmxcore::CTexture* mTexture = nullptr;
    // Where the quad sits, kept apart from the placement so GetCenter reads the model's.
    qmxmath::Vec3 mFirePosition;
};
