#pragma once
// The game's first screen: a start screen that waits for a click, the intro clip, then the menu
// over its living back (leaves, rays, candles, glints, sparks, chains, a glinting logo) with the
// player's name. It passes its input to the pop-ups that open over it and draws them.
#include <array>
#include <cstdint>
#include <string>

#include "Interface/MainMenuAnim.h"
#include "qmxgame/GUIForm.h"
#include "qmxmath/Vec3.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxcore {
class CTexture;
}
namespace qmxgame {
class CStaticObject3D;
class CVideoObject3D;
}  // namespace qmxgame

// The menu's own models of "V_MM.qmxm", in load order.
enum EMainMenuModel : int {
    kMmBack,
    kMmBackWide,
    kMmStartScreen,
    kMmStartScreenWide,
    kMmStartLogo,
    kMmLoaderFrame,
    kMmLoaderMask,
    kMmLoaderFill,
    kMmLogo,
    kMmLogoGlint,
    kMmPrompt,
    kMmChain1,
    kMmChain2,
    kMmModelCount
};

// The ambient effects behind the menu and the four button effects.
enum EMainMenuAmbient : int { kMmCandles, kMmGlints, kMmSparks, kMmAmbientCount };
enum EMainMenuButtonEffect : int {
    kMmPlayEffect,
    kMmOptionsEffect,
    kMmExitEffect,
    kMmChangePlayerEffect,
    kMmButtonEffectCount
};

class CMainMenu : public qmxgame::CGUIForm {
public:
    // The intro clip's running time: the intro clock's landmarks count from it.
    static constexpr float kIntroLength = 11.7f;
    // The controls that move with the wide-screen offset.
    static constexpr int kPlacedControlCount = 8;

    CMainMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CMainMenu() override;

    virtual void ResetIntro();
    // 1 while the intro runs, 0 once it has reached its loop part.
    virtual int UpdateIntro(float dt, qmxgame::CMouseCursor* cursor);
    // The screen state 0 was entered.
    virtual void Enter();
    virtual void Hide();
    virtual void RefreshUserName();

    // The windows of other screens that the game controller draws over the menu (null: none).
    // The menu's buttons give way to them, and to its own pop-ups, as they open.
    void SetWindowsOver(const qmxgame::CGUIForm* screenWindow, const qmxgame::CGUIForm* exitWindow);
    // How far the most opaque of those windows has opened (0 none, 1 fully).
    float GetCoverAlpha() const;

    // Always with the interface flags 11, whatever the caller passes. The form's result, or 1
    // without main_menu_anim.xml; 0 when the logo's line texture is missing.
    int Load(const wchar_t* path, uint32_t flags, int extra) override;
    using CGUIForm::Load;
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;
    int ReInit() override;
    void ReLoadTexts() override;
    int UnLoad(uint32_t flags) override;
    int Release() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;

    // The commands of the menu's buttons.
    void OnPlay();
    void OnOptions();
    void OnExit();
    void OnChangePlayer();
    void OnExtras();
    void OnGuide();

    // What the intro is doing, for the controller and the tests.
    int GetIntroPhase() const { return mPhase; }
    float GetIntroClock() const { return mIntroClock; }
    float GetFadeClock() const { return mFadeClock; }
    float GetStartClock() const { return mStartClock; }
    int GetAmbienceStage() const { return mAmbienceStage; }
    float GetGlintTimer() const { return mGlintTimer; }
    float GetWideOffset() const { return mWideOffset; }
    // The buttons' alpha of the menu fade at the present intro clock.
    float GetMenuAlpha() const;
    qmxgame::CStaticObject3D* GetMenuModel(EMainMenuModel which) const { return mModels[which]; }
    qmxgame::CVideoObject3D* GetVideo() const { return mVideo; }
    ParticleEngine::CParticleEffect* GetAmbientEffect(EMainMenuAmbient which) const {
        return mAmbient[which];
    }
    ParticleEngine::CParticleEffect* GetButtonEffect(EMainMenuButtonEffect which) const {
        return mButtonEffects[which];
    }
    const SMainMenuAnim& GetAnim() const { return mAnim; }
    qmxcore::CTexture* GetLineTexture() const { return mLineTexture; }
    const qmxmath::Vec3& GetBasePosition(int control) const { return mBasePositions[control]; }

private:
    void LoadModels();
    void LoadAnimatedBack();
    int LoadButtonEffects();
    void DeleteModel(EMainMenuModel which);
    void ReleaseEffects();
    void SkipIntro();
    void StartAmbience();
    void UpdateLoopPart(float dt);
    void FollowMenuAlpha(float alpha);
    void RenderBack();
    void RenderLogo();
    void RenderLogoGlint();
    void RenderChains();
    void RenderIntroVideo();
    void RenderStartScreen();
    void RenderPopups();
    // MainMenuCover.cpp: whether the start screen at full alpha hides all drawn before it.
    void CheckStartScreenCover();
    bool StartScreenHidesMenu() const;
    bool UpdatePopups(float dt, qmxgame::CMouseCursor* cursor);
    void UpdateDamagedProfiles(float dt, qmxgame::CMouseCursor* cursor);

    std::array<qmxgame::CStaticObject3D*, kMmModelCount> mModels{};
    qmxgame::CVideoObject3D* mVideo = nullptr;
    qmxcore::CTexture* mLineTexture = nullptr;
    std::array<ParticleEngine::CParticleEffect*, kMmAmbientCount> mAmbient{};
    std::array<ParticleEngine::CParticleEffect*, kMmButtonEffectCount> mButtonEffects{};
    SMainMenuAnim mAnim;
    std::array<qmxmath::Vec3, kPlacedControlCount> mBasePositions{};

    int mPhase = 1;  // 1 start screen, 2 start screen fading out, 0 menu
    float mStartClock = 0.0f;
    float mFadeClock = 0.0f;
    float mIntroClock = 0.0f;
    int mSkipNextStep = 0;
    int mAmbienceStage = 0;
    int mVideoStopped = 0;
    int mNoSoundCheck = 1;
    float mGlintTimer = 1.5f;
    float mWideOffset = 0.0f;
    float mPreviousWideOffset = 0.0f;
    std::array<const qmxgame::CGUIForm*, 2> mWindowsOver{};
    // The start screen's picture and wings are opaque together, out to these half sizes of
    // the 2D space around its middle.
    struct SStartScreenCover {
        bool opaque = false;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
    } mStartScreenCover;
};

extern CMainMenu* MainMenu;
