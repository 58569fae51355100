#pragma once
// The choice between the main story and the bonus chapter, a pop-up of the main menu; the
// switch between them goes through the warning, its own pop-up.
#include <string>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

namespace ParticleEngine {
class CParticleEffect;
}

class CPlayMenu : public qmxgame::CGUIForm {
public:
    // Locked, the bonus label is drawn at this part of the window's alpha.
    static constexpr float kLockedAlpha = 0.55f;

    CPlayMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CPlayMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    virtual void UpdateAnimation(float dt);
    virtual void Show();
    virtual void Hide();

    const CMenuFrame& GetFrame() const { return mFrame; }
    ParticleEngine::CParticleEffect* GetEffect() const { return mEffect; }
    int IsEffectShown() const { return mEffectShown; }

private:
    // The alphas that follow the window's: the effect and the locked bonus label.
    void FollowAlpha();
    void OnMainStory();
    void OnBonusChapter();
    void OpenWarning();

    CMenuFrame mFrame;
    qmxgame::CGUIBaseObject* mMain = nullptr;
    qmxgame::CGUIBaseObject* mBonus = nullptr;
    qmxgame::CGUIBaseObject* mClose = nullptr;
    qmxgame::CGUIBaseObject* mBonusImage = nullptr;
    qmxgame::CGUIBaseObject* mBonusLabel = nullptr;
    qmxgame::CGUIBaseObject* mBonusLabelLocked = nullptr;
    ParticleEngine::CParticleEffect* mEffect = nullptr;
    int mEffectShown = 0;
};

extern CPlayMenu* PlayMenu;
