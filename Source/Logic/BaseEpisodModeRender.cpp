// The chapter's drawing in each screen mode; Render applies the requested mode after it.
#include "BaseEpisodParts.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Roliki/BaseRolik.h"

namespace {

void RenderBack(CBaseEpisod& episod) {
    if (episod.CurrentBack != nullptr)
        episod.CurrentBack->Render();
}

void RenderLevelIn(CBaseEpisod& episod) {
    // The cast gives null both for a missing back and for a back of another kind; RenderBack
    // checks for the missing one.
    auto* level = dynamic_cast<CBaseLevel*>(episod.CurrentBack);
    if (level == nullptr) {
        RenderBack(episod);
        episod.RenderFade();
        return;
    }
    // The scene and panel come first, so that the cut-scene or the fade lies over them. Without a
    // cut-scene the fade is drawn only if the level's flag is set.
    level->RenderSceneAndPanel();
    // A cut-scene going on over the level covers the fade.
    if (LevelRolik != nullptr)
        LevelRolik->Render();
    else if (level->GetLevelFlag() != 0)
        episod.RenderFade();
}

void RenderRolik(CBaseEpisod& episod) {
    // The episode's own cut-scene goes before LevelRolik. The fade is drawn over it, and a
    // mini-game, if there is one, over the fade.
    if (CBaseRolik* rolik = episod.Rolik != nullptr ? episod.Rolik : LevelRolik)
        rolik->Render();
    episod.RenderFade();
    if (episod.MiniGame != nullptr)
        episod.MiniGame->Render();
}

// Under the Esc menu and the guide the saved mode's picture stays, without its fades.
void RenderUnderMenu(CBaseEpisod& episod) {
    // Windows are drawn in their Shown stage whatever stage they were in. Other saved modes draw
    // nothing here.
    switch (episod.SavedMode) {
        case EM_Level:
            RenderBack(episod);
            break;
        case EM_Diary:
            RenderWindowMode(episod, EEpisodWindow::Diary, EWindowStage::Shown);
            break;
        case EM_Map:
            RenderWindowMode(episod, EEpisodWindow::Map, EWindowStage::Shown);
            break;
        case EM_Library:
            RenderWindowMode(episod, EEpisodWindow::Library, EWindowStage::Shown);
            break;
        default:
            break;
    }
}

}  // namespace

// Modes with a case of their own return from the switch; the rest fall through to the window
// lookup. The window and stage are read only when FindWindowMode succeeds, as they have no value
// before that.
void RenderEpisodMode(CBaseEpisod& episod) {
    switch (episod.Mode) {
        case EM_None:
            return;
        case EM_Level:
            RenderBack(episod);
            return;
        case EM_LevelIn:
            RenderLevelIn(episod);
            return;
        case EM_LevelOut:
        case EM_RolikFade:
            // The back must be drawn before the fade that darkens it, both when leaving a level
            // and when going to a cut-scene.
            RenderBack(episod);
            episod.RenderFade();
            return;
        case EM_Rolik:
            RenderRolik(episod);
            return;
        case EM_MiniGame:
            if (episod.MiniGame != nullptr)
                episod.MiniGame->Render();
            return;
        case EM_EscMenu:
        case EM_Guide:
            RenderUnderMenu(episod);
            return;
        default:
            break;
    }
    EEpisodWindow window;
    EWindowStage stage;
    if (FindWindowMode(episod.Mode, window, stage))
        RenderWindowMode(episod, window, stage);
}
