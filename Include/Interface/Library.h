#pragma once
// The library of found scrolls: a shelf with one small scroll per find, in the order found;
// the one under the cursor is lit and a click reopens it in the scroll window.
#include <array>
#include <string>

#include "qmxgame/GUIForm.h"

class CBaseEpisod;

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLibrary : public qmxgame::CGUIForm {
public:
    static constexpr int kSlotCount = 15;

    CLibrary(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CLibrary() override;

    // Starts the opening fade with its sound.
    virtual void Open(CBaseEpisod* episod);
    // Starts the closing with its sound.
    virtual void Close();
    virtual void ApplyFade();
    // 1 in the update in which the opening or the closing ends, else 0.
    virtual int UpdateFade(float dt);

    // Non-zero when the library closes itself.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;

    int GetState() const { return mState; }
    float GetFade() const { return mFade; }
    // The opening fade as the game panel's scroll button reads it.
    float GetOpenProgress() const { return mFade; }
    void SetOpenProgress(float fade) { mFade = fade; }
    int GetHovered() const { return mHovered; }
    qmxgame::CStaticObject3D* GetShelf() const { return mBack; }
    qmxgame::CTriangleObject3D* GetSlotArea(int slot) const { return mAreas[slot]; }
    qmxgame::CTriangleObject3D* GetBackArea() const { return mBackArea; }

private:
    void ReleaseModels();

    int mState = 0;  // 1 opening, 0 open, -3 close requested, -1 closing
    float mFade = 0.0f;
    CBaseEpisod* mEpisod = nullptr;
    qmxgame::CTriangleObject3D* mBackArea = nullptr;
    qmxgame::CStaticObject3D* mBackModel = nullptr;
    qmxgame::CStaticObject3D* mBack = nullptr;
    qmxgame::CStaticObject3D* mWBack = nullptr;
    std::array<qmxgame::CStaticObject3D*, kSlotCount> mPictures{};
    std::array<qmxgame::CStaticObject3D*, kSlotCount> mLitPictures{};
    std::array<qmxgame::CTriangleObject3D*, kSlotCount> mAreas{};
    int mHovered = -1;
};

extern CLibrary* Library;
