#pragma once
// Scene effect "MOLNII_ELEKTR": electric discharges. While running, each bolt model may fire in
// every update; a fired bolt shows fully and fades, a glow model lights whenever a bolt fires,
// and each firing plays a sound. It is dark until started.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

namespace qmxgame {
class CStaticObject3D;
}

struct SMolniyaBolt {
    int glowMarker = 0;
    qmxgame::CStaticObject3D* model = nullptr;
    int active = 0;
    float alpha = 0.0f;
};

class CMolniiElektr : public CModelNamesEffect {
public:
    explicit CMolniiElektr(qmxgame::CGameCore* gameCore);
    ~CMolniiElektr() override;

    // 0, or E_FAIL without an element.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int LoadTransformForMesh() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override;
    // Darkens everything and stops, whatever the mode.
    int Stop(int mode) override;
    void UpdateTempMatrix() override;
    int Release() override;
    void GetModelNames(std::vector<std::wstring>& names) override;
    // Darkens and runs; without restart a running effect goes on as it is.
    virtual void Start(bool restart);

    const std::vector<SMolniyaBolt>& GetElements() const { return mElements; }
    qmxgame::CStaticObject3D* GetGlow() const { return mGlow; }
    int GetState() const { return mState; }
    int GetCountRender() const { return mCountRender; }
    float GetGlowAlpha() const { return mGlowAlpha; }
    bool IsGlowActive() const { return mGlowActive != 0; }
    float GetKoefRand() const { return mKoefRand; }
    const std::wstring& GetNameSound() const { return mNameSound; }

private:
    void Darken();
    qmxgame::CStaticObject3D* LoadBoltModel(const std::wstring& file, const std::wstring& name,
                                            uint32_t flags, int extra);

    std::vector<SMolniyaBolt> mElements;
    qmxgame::CStaticObject3D* mGlow = nullptr;
    float mSpeedUnv = 1.0f;
    float mSpeedUnvZasv = 1.0f;
    float mGlowAlpha = 0.0f;
    float mKoefRand = 0.5f;
    int mGlowActive = 0;
    int mCountRender = 1;
    std::wstring mNameSound;
    int mState = 0;
    float mObjectAlpha = 1.0f;
};
