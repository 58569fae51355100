#pragma once
// "Back_26_MG2.xml": mirrors turned so that a light ray from a fixed mount is carried from
// mirror to mirror to a crystal. The mirrors and the ray's values come from a data file a
// modder may change; the ray is simulated in fixed steps of 0.01 s.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

class TiXmlElement;
namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_26_MG2 : public CBaseLevel {
public:
    static constexpr float kStep = 0.01f;
    // An angle of this or more means no outgoing ray.
    static constexpr float kNoRay = 99.0f;
    static constexpr float kHitFrom = 100.0f;
    static constexpr float kMaxLength = 1000.0f;
    static constexpr size_t kMaxMirrors = 64;

    // A ray in the X-Z plane from its origin at base angle + offset.
    class CRay {
    public:
        virtual void SetOrigin(float x, float y, float z);
        virtual void SetAngle(float angle);
        virtual void SetAngleOffset(float offset);
        virtual void Reset();
        virtual void Update(float dt, qmxgame::CMouseCursor* cursor);
        virtual void Render();

        qmxmath::Vec3 Origin() const { return {mX, mY, mZ}; }
        float Angle() const { return mAngle + mOffset; }
        float Offset() const { return mOffset; }
        float Length() const { return mLength; }
        qmxmath::Vec3 Tip() const;

    private:
        float mX = 0.0f;
        float mY = 0.0f;
        float mZ = 0.0f;
        float mAngle = 0.0f;
        float mOffset = 0.0f;
        float mLength = 0.0f;
    };

    // What a ray can hit: a mirror or the crystal.
    class CPicObj {
    public:
        virtual void SetHitMesh(qmxgame::CTriangleObject3D* mesh);
        virtual void SetLit();
        virtual int IsLit();
        virtual int HitTest(const qmxmath::Vec3& point);
        virtual void ClearLit();
        virtual qmxmath::Vec3 GetPosition() = 0;
        virtual void Init() = 0;
        virtual void UpdateInput(float dt, qmxgame::CMouseCursor* cursor) = 0;
        virtual void Render() = 0;

        qmxgame::CTriangleObject3D* HitMesh() const { return mHitMesh; }

    protected:
        ~CPicObj() = default;

        qmxgame::CTriangleObject3D* mHitMesh = nullptr;
        int mPrevLit = 0;
        int mLit = 0;
    };

    class CMirror final : public CPicObj {
    public:
        explicit CMirror(CLevel_26_MG2* level) : mLevel(level) {}

        qmxmath::Vec3 GetPosition() override;
        void Init() override;
        void UpdateInput(float dt, qmxgame::CMouseCursor* cursor) override;
        void Render() override;
        virtual void SetModels(qmxgame::CStaticObject3D* m0, qmxgame::CStaticObject3D* m1,
                               qmxgame::CStaticObject3D* m2, qmxgame::CStaticObject3D* m3);
        virtual void SetAngles(float a0, float a1, float a2, float a3);
        virtual void SetRayAngle(float angle);
        virtual void ApplyWinState();
        virtual void SetState(int n);
        virtual void PrevState();
        virtual void SyncLit(float dt, qmxgame::CMouseCursor* cursor);
        virtual void UpdateRay(float dt, qmxgame::CMouseCursor* cursor);

        void SetWinState(int n) { mWinState = n; }
        void SetLitModel(int k, qmxgame::CStaticObject3D* model) { mLitModels[k] = model; }
        CRay& Ray() { return mRay; }
        int State() const { return mState; }
        int WinState() const { return mWinState; }
        float Glow() const { return mGlow; }
        // The model drawn in orientation k (0..3); null when the data names none.
        qmxgame::CStaticObject3D* Model(int k) const {
            return k >= 0 && k < 4 ? mModels[k] : nullptr;
        }

    private:
        void AimRay();

        CLevel_26_MG2* mLevel;
        int mWinState = 0;
        int mState = 0;
        int mHover = 0;
        float mGlow = 0.0f;
        qmxgame::CStaticObject3D* mModels[4] = {};
        float mAngles[4] = {};
        CRay mRay;
        qmxgame::CStaticObject3D* mLitModels[4] = {};
    };

    class CCrystal final : public CPicObj {
    public:
        qmxmath::Vec3 GetPosition() override { return {0.0f, 0.0f, 0.0f}; }
        void Init() override { ClearLit(); }
        void UpdateInput(float, qmxgame::CMouseCursor*) override {}
        void Render() override {}
        virtual void UpdateCrystal(float, qmxgame::CMouseCursor*) {}
    };

    explicit CLevel_26_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_26_MG2() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    int UnLoad(uint32_t flags) override;

    virtual void ApplyWinStates();
    virtual void ResetPuzzle();
    virtual void ShowSolved();
    virtual void LoadMirrorsInfo();

    // The mirrors of a parsed data file; the fuzz target and LoadMirrorsInfo come here.
    void ReadMirrorsInfo(const TiXmlElement* root);
    void DeleteMirrors();

    int IsActive() const { return mActive; }
    const std::vector<CMirror*>& Mirrors() const { return mMirrors; }
    CRay& MainRay() { return mRay; }
    CCrystal& Crystal() { return mCrystal; }
    qmxgame::CGameCore* GameCore() const { return mGameCore; }

    static constexpr const wchar_t* kInfoFile = L"Data\\Animation\\a_b26_mg2_mirrors_info.xml";

    // Every mirror in file order, then the crystal; each ray tests its tip against them.
    // Not owned.
    static std::vector<CPicObj*> PicObjects;
    // "A_Luch_04": every ray draws itself with it.
    static qmxgame::CStaticObject3D* RayModel;
    static int Won;
    static int WinStatesApplied;
    static float DelayTimer;
    static float FadeTimer;
    // The data file's values; what a later read lacks keeps what it had.
    static float IncomingRayAngle;
    static float RaySpeed;
    static float MountX;
    static float MountY;
    static float MountZ;

private:
    int mActive = 0;
    float mAccumulator = 0.0f;
    CRay mRay;
    std::vector<CMirror*> mMirrors;
    CCrystal mCrystal;
};
