#pragma once
// The panel's top texts a player could read, each with the scene it stayed in: a text counts
// as read once it has shown for a second and a half of the game's clock without the scene
// changing, as arriving in a scene clears the panel's texts.
#include <string>
#include <vector>

#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxgame/DialogManager.h"

namespace e2e {

struct STextRead {
    std::wstring text;
    std::wstring scene;
};

class CTopTextsRead {
public:
    // Called every turn.
    void Look() {
        CBaseBack* back = Logic != nullptr && Logic->Episod != nullptr
                              ? Logic->Episod->GetCurrentBack()
                              : nullptr;
        if (back == nullptr || GamePanelDialogs == nullptr ||
            GamePanelDialogs->GetCurrentDialog() != L"tips2_gp" ||
            GamePanelDialogs->GetCurrentAlpha() < 0.5f) {
            mShown.clear();
            mRead = false;
            return;
        }
        const std::wstring text = GamePanelDialogs->GetCurrentText();
        const double now = Now();
        if (text != mShown || back->GetName() != mScene) {
            mShown = text;
            mScene = back->GetName();
            mSince = now;
            mRead = false;
        }
        if (!mRead && !text.empty() && now - mSince >= kReadingSeconds) {
            mRead = true;
            read.push_back({text, mScene});
        }
    }

    // Everything the panel had to say has been read (or is still on screen, read), with nothing
    // waiting after it: a player may go on.
    bool Heard() const {
        if (GamePanelDialogs == nullptr)
            return true;
        if (GamePanelDialogs->GetQueueSize() != 0)
            return false;
        return GamePanelDialogs->GetCurrentDialog().empty() || (!mShown.empty() && mRead);
    }

    // Whether words holding `part` were read in `scene`.
    bool ReadIn(const wchar_t* part, const std::wstring& scene) const {
        for (const STextRead& r : read)
            if (r.scene == scene && r.text.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    std::vector<STextRead> read;

private:
    static constexpr double kReadingSeconds = 1.5;

    static double Now() { return GameApp != nullptr ? GameApp->GetClock().Now() : 0.0; }

    std::wstring mShown;
    std::wstring mScene;
    double mSince = 0.0;
    bool mRead = false;
};

}  // namespace e2e
