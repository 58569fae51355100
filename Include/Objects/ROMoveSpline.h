#pragma once
// Scene effect "MOVE_SPLINE": a model, a flip-book of models or one model whose texture runs
// through numbered images, moved along the points of a path model. It turns smoothly into each
// segment, keeps its speed across segments of different lengths, scales with its height and,
// running free, waits a random pause at the path's end and may set off the other way. The
// scene can run it once along the path and give it another scene object to carry.
#include <array>
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
}
namespace qmxgame {
class CPointObject3D;
class CStaticObject3D;
}  // namespace qmxgame

class CROMoveSpline : public CModelNamesEffect {
public:
    static constexpr int kMaxFrames = 40;
    static constexpr size_t kMaxNameChars = 69;
    static constexpr int kRunStopped = 0;
    static constexpr int kRunOnce = 1;
    static constexpr int kRunFree = 2;

    explicit CROMoveSpline(qmxgame::CGameCore* gameCore);
    ~CROMoveSpline() override;

    // 0, or 1 without a path (the effect then stays still).
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;
    // Mode 1 stops, as does every mode when Infinity is 0.
    int Stop(int mode) override;
    void UpdateTempMatrix() override;
    int LoadTransformForMesh() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    // The object to carry along, drawn in the model's place; none changes nothing.
    virtual void SetModel(qmxgame::CBaseGeometryObject* model);
    // 1 restarts and runs, 2 runs on from where it stands, others run and restart.
    virtual int Play(int kind);
    void Run() { mRunState = kRunOnce; }
    void Restart();
    qmxmath::Vec3 GetCurrentPoint() const;
    qmxmath::Vec3 GetNextPoint() const;

    // The path file a model file gives by default: its last character made P; none for none.
    static std::wstring DefaultPathFile(const std::wstring& modelFile);

    bool HasPath() const { return mPath != nullptr; }
    int GetPointCount() const;
    int GetRunState() const { return mRunState; }
    int GetPointIndex() const { return mPointIndex; }
    int GetDirection() const { return mDirection; }
    int GetFrameIndex() const { return mFrameIndex; }
    int GetFrameCount() const { return mFrameCount; }
    float GetProgress() const { return mProgress; }
    float GetStepSpeed() const { return mStepSpeed; }
    float GetSpeed() const { return mSpeed; }
    float GetRate() const { return mRate; }
    float GetPauseLength() const { return mPauseLength; }
    float GetPauseTimer() const { return mPauseTimer; }
    bool IsPausing() const;
    const qmxmath::Vec3& GetPosition() const { return mPosition; }
    const qmxmath::Vec3& GetHeading() const { return mHeading; }
    qmxmath::Vec3 GetCurrentScale() const { return mScale; }
    const std::wstring& GetPathFile() const { return mPathFile; }
    qmxgame::CStaticObject3D* GetFrame(int index) const;
    qmxgame::CBaseGeometryObject* GetCarried() const { return mCarried; }

private:
    qmxgame::CStaticObject3D* CurrentModel() const;
    void DrawDirection();
    float ScaleAt(float y) const;
    void PlaceModels();
    void DrawModel(qmxgame::CStaticObject3D* model);

    qmxgame::CPointObject3D* mPath = nullptr;
    std::array<qmxgame::CStaticObject3D*, kMaxFrames> mModels{};
    qmxgame::CBaseGeometryObject* mCarried = nullptr;
    int mFrameCount = 1;
    float mAnimTime = 1.0f;
    float mMoveTime = 0.2f;
    int mLoop = 0;
    int mRandom = 1;
    float mMaxScale = 1.0f;
    float mMinScale = 1.0f;
    float mPauseMin = 1.0f;
    float mPauseMax = 1.0f;
    int mSmoothDir = 0;
    int mUpKoef = 1;
    std::wstring mModelFile;
    std::wstring mModelName;
    std::wstring mPathFile;
    std::wstring mPathName;
    float mPhase = 0.0f;
    float mRate = 1.0f;
    int mFrameIndex = 0;
    float mProgress = 0.0f;
    int mPointIndex = 0;
    float mSpeed = 1.0f;
    float mStepSpeed = 1.0f;
    int mDirection = 1;
    qmxmath::Vec3 mPosition;
    qmxmath::Vec3 mPrevHeading;
    qmxmath::Vec3 mHeading;
    float mPrevLength = -1.0f;
    float mLength = -1.0f;
    float mPauseLength = 0.0f;
    float mPauseTimer = 0.0f;
    float mMaxY = 0.0f;
    float mMinY = 0.0f;
    int mRenderSeting = -1;
    int mInfinite = 1;
    std::array<qmxcore::CTexture*, kMaxFrames> mTextures{};
    std::wstring mTextureName;
    int mTextureMode = 0;
    int mZEnable = 0;
    int mRunState = kRunFree;
    float mAlpha = 1.0f;
    qmxmath::Vec3 mScale{1.0f, 1.0f, 1.0f};
    std::vector<std::wstring> mNames;
};
