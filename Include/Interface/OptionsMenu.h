#pragma once
// Sound volumes (heard at once), the system cursor and the display (screen 2), opened from
// the main menu or from the pause menu.
#include <string>
#include <vector>

#include "Interface/MenuFrame.h"
#include "qmxgame/GUIForm.h"

namespace qmxgame {
class CGUICheckBox;
class CGUISlider;
}  // namespace qmxgame

class COptionsMenu : public qmxgame::CGUIForm {
public:
    COptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~COptionsMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    void ReLoadTexts() override;

    virtual void UpdateAnimation(float dt);
    virtual void RefreshControls();
    // fromGame: 1 when opened from the in-game Esc menu, else 0.
    virtual void Show(int fromGame);
    virtual void Hide(int fromGame);
    int UnPause() override;

    const CMenuFrame& GetFrame() const { return mFrame; }
    int GetModeIndex() const { return mModeIndex; }

    static void OnApply();
    static void OnCancel();
    static void OnCredits();
    static void OnLeft();
    static void OnRight();
    static void OnFullDisabled();

private:
    // Cancel and Credits: the profile's volumes and cursor flag again, then the next screen.
    void Leave(int next);
    void ShowModeName();
    void PlayClick();

    CMenuFrame mFrame;
    qmxgame::CGUISlider* mMusic = nullptr;
    qmxgame::CGUISlider* mSound = nullptr;
    qmxgame::CGUISlider* mAmbience = nullptr;
    qmxgame::CGUIBaseObject* mModeName = nullptr;
    qmxgame::CGUIBaseObject* mLeft = nullptr;
    qmxgame::CGUIBaseObject* mRight = nullptr;
    qmxgame::CGUICheckBox* mFull = nullptr;
    qmxgame::CGUICheckBox* mCursor = nullptr;
    qmxgame::CGUICheckBox* mWide = nullptr;
    // The selected display mode, and the flags as they were at Show (or changed since).
    int mModeIndex = 0;
    int mFullScreen = 0;
    int mSystemCursor = 0;
    int mWideFlag = 0;
};

extern COptionsMenu* OptionsMenu;

// The options screen's names of the display modes ("%i X %i"), one per mode.
extern std::vector<std::wstring> DisplayModeNames;

// Sets a sound group's volume on the sound system and the video player (0 sound, 1 music,
// 2 ambience).
void SetGroupVolume(qmxgame::CGameCore* core, int group, float volume);
// The three volumes under "SoundVolume", "MusikVolume" and "EffectVolume" of game.ini.
void WriteVolumes();
