#pragma once
// The diary: an open book over the scene showing the collected notes, one per spread, with
// page numbers, page turns, a close button and a back area.
#include <string>

#include "qmxgame/GUIForm.h"

class CBaseEpisod;

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CDnevnik : public qmxgame::CGUIForm {
public:
    CDnevnik(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CDnevnik() override;

    virtual void ApplyFade();
    // 1 in the update in which the opening or the closing ends, else 0.
    virtual int UpdateFade(float dt);

    // Takes the notes and the last spread from the player's record and starts the opening.
    virtual void Open(CBaseEpisod* episod);
    // Starts the closing with its sound.
    virtual void Close();
    // Shows the current spread: page numbers, turn buttons and its note.
    void LoadSpread();
    float GetOpenProgress() const { return mFade; }
    void SetOpenProgress(float fade) { mFade = fade; }

    // Non-zero when the diary closes itself.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int ReInit() override;
    int UnLoad(uint32_t flags) override;
    int Release() override;
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;

    int GetState() const { return mState; }
    int GetSpread() const { return mSpread; }
    int GetDirection() const { return mDirection; }
    float GetPageFade() const { return mPageFade; }
    qmxgame::CGUIForm* GetNote() const { return mNote; }
    qmxgame::CTriangleObject3D* GetBackArea() const { return mBackArea; }
    ParticleEngine::CParticleEffect* GetCandles() const { return mCandles; }

private:
    void DeleteNote();
    void ApplyPageAlpha();

    int mState = 0;  // 1 opening, 0 open, -3 close requested, -1 closing
    float mFade = 0.0f;
    qmxgame::CGUIBaseObject* mBClose = nullptr;
    qmxgame::CGUIBaseObject* mBFon = nullptr;
    qmxgame::CGUIBaseObject* mBFon2 = nullptr;
    qmxgame::CGUIBaseObject* mMebelClose = nullptr;
    qmxgame::CGUIBaseObject* mLPageLeft = nullptr;
    qmxgame::CGUIBaseObject* mLPageRight = nullptr;
    qmxgame::CGUIBaseObject* mBLeft = nullptr;
    qmxgame::CGUIBaseObject* mBRight = nullptr;
    int mNoteCount = 0;
    int mSpread = 1;
    int mDirection = 0;  // -1 back, 0 none, 1 forward
    float mPageFade = 1.0f;
    qmxgame::CGUIForm* mNote = nullptr;
    CBaseEpisod* mEpisod = nullptr;
    qmxgame::CTriangleObject3D* mBackArea = nullptr;
    qmxgame::CStaticObject3D* mBackModel = nullptr;
    ParticleEngine::CParticleEffect* mCandles = nullptr;
};

extern CDnevnik* Dnevnik;
