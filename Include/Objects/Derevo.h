#pragma once
// Scene effect "DEREVO": a tree of separate branch meshes that sway in the plane of the screen.
// Each branch turns about its own pivot as a damped spring driven by gusts of wind, a constant
// pull and pushes on named branches; children follow their parents. The branches are drawn far
// to near in an order fixed at load.
#include <memory>
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CMesh;
}

struct SDerevoBranch {
    std::wstring name;
    float angularVelocity = 0.0f;
    qmxmath::Vec3 restRight{1.0f, 0.0f, 0.0f};
    qmxmath::Vec3 restDir{0.0f, 0.0f, 1.0f};
    qmxmath::Vec3 right{1.0f, 0.0f, 0.0f};
    qmxmath::Vec3 dir{0.0f, 0.0f, 1.0f};
    float KoefUprugosti = 1.0f;
    float SilaUprugosti = 1.0f;
    float height = 0.01f;
    float width = 0.01f;
    std::unique_ptr<qmxcore::CMesh> mesh;
    qmxmath::Mat4 pivotOffset;
    qmxmath::Mat4 chainOffset;
    qmxmath::Mat4 rotation;
    qmxmath::Mat4 backOffset;
    qmxmath::Mat4 world;
    float NapravlRight = 1.0f;
    float NapravlDir = 1.0f;
    float pushStrength = 0.0f;
    float pushRemaining = 0.0f;
    float pushDuration = 0.0f;
    qmxmath::Vec3 pushDirection;
    std::vector<SDerevoBranch> children;

    SDerevoBranch();
    ~SDerevoBranch();
    SDerevoBranch(SDerevoBranch&&) noexcept;
    SDerevoBranch& operator=(SDerevoBranch&&) noexcept;
};

struct SDerevoRoot {
    qmxmath::Mat4 rest;
    SDerevoBranch branch;
};

class CDerevo : public CModelNamesEffect {
public:
    explicit CDerevo(qmxgame::CGameCore* gameCore);
    ~CDerevo() override;

    // 0, or E_FAIL without a render system or element; branches that do not load are skipped
    // with a logged message.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    void UpdateTempMatrix() override;
    int Render() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override;
    int Release() override;

    virtual void UpdateWind(float dt);
    virtual void UpdateBranch(SDerevoBranch& branch, float dt, float parentVelocity,
                              const qmxmath::Vec3& wind, float force);
    virtual void UpdateMatrices();
    virtual void UpdateBranchMatrix(SDerevoBranch& branch, const qmxmath::Mat4& parentChain);
    // True when the branch's mesh loaded (its children are then built under it).
    virtual bool LoadBranch(const std::wstring& file, SDerevoBranch& branch,
                            const TiXmlElement* element, const qmxmath::Vec3& pivot, uint32_t flags,
                            int extra);
    virtual void GetBranchModelNames(const SDerevoBranch& branch, std::vector<std::wstring>& names);
    virtual void UnLoadBranch(SDerevoBranch& branch);
    virtual SDerevoBranch* FindBranch(const std::wstring& name);
    virtual SDerevoBranch* FindChildBranch(SDerevoBranch& branch, const std::wstring& name);
    virtual void SortBranches();
    virtual void InsertBranchSorted(SDerevoBranch& branch);
    virtual void SetBranchAlpha(SDerevoBranch& branch, float alpha);
    void GetModelNames(std::vector<std::wstring>& names) override;
    virtual qmxmath::Mat4 GetBranchMatrix(const std::wstring& name);
    virtual SDerevoBranch* PushBranch(const std::wstring& name, const qmxmath::Vec3& direction,
                                      float strength, float duration);

    const std::vector<SDerevoRoot>& GetRoots() const { return mRoots; }
    const std::vector<SDerevoBranch*>& GetDrawList() const { return mDrawList; }
    float GetGustStrength() const { return mGustStrength; }
    float GetGustRemaining() const { return mGustRemaining; }
    float GetGustDuration() const { return mGustDuration; }

private:
    std::vector<SDerevoRoot> mRoots;
    float mMinDTime = 0.0f;
    float mMaxDTime = 0.0f;
    bool mRandomGap = false;
    float mMinTimeSila = 0.0f;
    float mMaxTimeSila = 0.0f;
    bool mRandomDuration = false;
    float mMinSila = 0.0f;
    float mMaxSila = 0.0f;
    bool mRandomStrength = false;
    qmxmath::Vec3 mWindDir;
    float mGustStrength = 0.0f;
    float mGustClock = 0.0f;
    float mGap = 0.0f;
    float mGustRemaining = 0.0f;
    float mGustDuration = 0.0f;
    float mValueReverse = 0.0f;
    qmxmath::Vec3 mPullDir;
    float mPullValue = 0.0f;
    float mKoefSopr = 0.0f;
    std::vector<SDerevoBranch*> mDrawList;
};
