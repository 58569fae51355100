// The episode's command interpreter: one action command at a time, by verb and object
// type, each pair one call of an episode operation, of a back named in the command or of
// the game panel. Pairs the episode does not handle do nothing.
#include <string>

#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/ActionRunType.h"
#include "Levels/ActionRunner.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace {

// Sound volumes come as percent; 0 or less means full volume.
float EpisodPercentVolume(int percent) {
    return percent > 0 ? static_cast<float>(percent) / 100.0f : 1.0f;
}

// An extras replay has one scene: every way off it (its exit, the walk its win asks for, a
// trip by the map) leads back to the extras, as the pause menu's "Main menu" does.
void LeaveReplay() {
    if (Logic == nullptr) {
        RequestedState = kScreenMainMenu;
        return;
    }
    if (Logic->State == LS_Episod)
        Logic->ExitToMainMenu();
}

// The level is entered at the next mode change, leaving the current one first; "hog"
// (exactly) enters it as a hidden-object scene.
void OpenLevel(CBaseEpisod& episod, const std::wstring& level, const std::wstring& mode) {
    if (!CurrentUser.ReplayMiniGame.empty()) {
        if (episod.CurrentBack != nullptr)
            LeaveReplay();
        if (episod.CurrentBack != nullptr || episod.NextBack != nullptr)
            return;
    }
    CBaseBack* back = episod.FindBack(level);
    episod.NextBack = back;
    episod.HogEntry = 0;
    if (back == nullptr) {
        // Nowhere to go: the chapter ends at the next update.
        episod.RequestedMode = EM_None;
        return;
    }
    episod.SavedMode = EM_LevelIn;
    episod.RequestedMode = episod.CurrentBack != nullptr ? EM_LevelOut : EM_LevelIn;
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    store.CurrentBack = back->GetName();
    episod.HogEntry = store.CurrentBackHog = mode == L"hog" ? 1 : 0;
    if (GamePanel != nullptr)
        GamePanel->ReturnCursorItem(0);
    // The chapter's global ambient sounds take this back's volumes.
    back->RunActionE(L"a_global_ambient", RUN_NORMAL, nullptr, -1);
}

}  // namespace

int CBaseEpisod::ExecuteCommand(SActionCommand& command, int type, int firstRun) {
    if (type == RUN_QUERY)
        return 1;
    // The stored command keeps the delay drawn last; queued copies carry their own.
    if (firstRun != 0)
        command.delay = action_runner::DrawDelay(command);
    if ((type == RUN_NORMAL || type == RUN_FLUSH) && command.delay > 0.0f) {
        QueueDelayedCommand(command);
        return 1;
    }

    const SActionCommand& c = command;
    // A flush replays what was due while nobody listened: no sounds then.
    const bool sounds = !action_runner::IsFlushRun(type);
    const float volume = EpisodPercentVolume(c.par_i1);
    switch (c.verb) {
        case AV_Visible:
            switch (c.type) {
                case AT_ObjTri:
                    SetObjTriVisible(c.par2, c.par3, c.par1, c.par_i1);
                    break;
                case AT_Obj:
                    // par2 is the appearance keyword here; par3 and par4 the back and region.
                    SetObjVisible(c.par3, c.par4, c.par1, c.par_i1, c.par2, c.par_i2);
                    break;
                case AT_Sadanie_simple:
                    SetSimpleObjectVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2);
                    break;
                case AT_Sadanie_complex:
                    SetComplexObjectVisible(c.par1, c.par2, c.par_i1, c.par3, c.par_i2);
                    break;
                default:
                    break;
            }
            break;

        case AV_Open:
        case AV_OpenAlwaysPick: {
            const int alwaysPick = c.verb == AV_OpenAlwaysPick ? 1 : 0;
            if (c.type == AT_Sadanie_simple)
                AddSimpleObject(c.par1, c.par2, c.key_tips, c.par3, alwaysPick);
            else if (c.type == AT_Sadanie_complex)
                AddComplexObject(c.par1, c.par2, c.key_tips, c.par3, alwaysPick);
            else if (c.type == AT_Level && c.verb == AV_Open)
                OpenLevel(*this, c.par1, c.par2);
            break;
        }

        case AV_Add:
            if (c.type == AT_Predmet)
                AddPredmet(c.par1, c.par2);
            else if (c.type == AT_Music)
                AddMusic(c.par1);
            else if (c.type == AT_GlobalAmbientSound)
                AddGlobalAmbientSound(c.par1);
            break;

        case AV_Delete:
            if (c.type == AT_Sadanie_simple)
                DeleteSimpleObject(c.par1, c.par2);
            else if (c.type == AT_Sadanie_complex)
                DeleteComplexObject(c.par1, c.par2);
            else if (c.type == AT_Predmet && GamePanel != nullptr)
                GamePanel->RemoveItem(c.par1);
            break;

        case AV_Run:
            switch (c.type) {
                case AT_MiniGame:
                    if (!StartMiniGame(c.par1))
                        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Logic/BaseEpisod",
                                            __LINE__, L"Find mini game %s", c.par1.c_str());
                    break;
                case AT_End:
                    if (c.par1.empty() || qmxcore::EqualNoCase(c.par1, L"Episode"))
                        --CurrentUser.LogicSaveInfo.EpisodEnd;
                    else
                        DecEndCount(c.par1, c.par2);
                    break;
                case AT_Beg:
                    if (!c.par1.empty())
                        DecBegCount(c.par1, c.par2);
                    break;
                case AT_Action:
                    RunBackAction(c.par2, c.par3, c.par1, type, nullptr, -1);
                    break;
                case AT_ActionE:
                    RunBackActionE(c.par2, c.par3, c.par1, type, nullptr, -1);
                    break;
                case AT_Rolik:
                    StartRolik(c.par1, 0, 0);
                    break;
                case AT_AmbientSound:
                    if (sounds)
                        PlayAmbientSound(c.par1, volume, c.par_f1, c.par_i2, c.par_f2, c.par_f3);
                    break;
                case AT_Musik:
                    if (sounds)
                        PlayMusik(c.par1, volume, c.par_f1, c.par_i2, c.par_f2, c.par_f3);
                    break;
                case AT_Sound:
                    if (sounds)
                        PlaySound(c.par1, volume, c.par_f1, c.par_i2 == 1 ? 1 : 0);
                    break;
                case AT_Music:
                    if (sounds)
                        PlayMusic(c.par1, 1);
                    break;
                case AT_BackMainMenu:
                    RequestedState = kScreenMainMenu;
                    break;
                default:
                    break;
            }
            break;

        case AV_Stop:
            if (c.type == AT_AmbientSound) {
                if (sounds)
                    StopAmbientSound(c.par1, c.par_f1);
            } else if (c.type == AT_Musik) {
                if (sounds)
                    StopMusik(c.par1, c.par_f1);
            } else if (c.type == AT_Music) {
                // Stopping is kept under a flush: a track must not outlive its chapter.
                StopMusic(c.par_f1, 1);
            }
            break;

        case AV_Cursor:
            if (GamePanel == nullptr)
                break;
            if (c.type == AT_Predmet) {
                if (qmxcore::EqualNoCase(c.par1, L"Clear"))
                    GamePanel->ReturnCursorItem(c.par_i1);
            } else if (c.type == AT_SetType) {
                GamePanel->SetCursorByType(c.par1, nullptr, nullptr);
            } else if (c.type == AT_SetPredmet) {
                if (c.par1.empty())
                    GamePanel->ReturnCursorItem(0);
                else
                    GamePanel->SetCursorItem(c.par1, nullptr);
            }
            break;

        case AV_Update:
            if (c.type == AT_Obj)
                SetObjUpdate(c.par2, c.par3, c.par1, c.par_i1);
            else if (c.type == AT_Music)
                SetMusicVolume(c.par_f1, c.par_f2);
            break;

        case AV_VisibleMask:
            if (c.type == AT_ObjTri)
                SetObjTriVisibleMask(c.par2, c.par3, c.par1, c.par_i1, c.par_i2, c.par_i3);
            else if (c.type == AT_Obj)
                SetObjVisibleMask(c.par3, c.par4, c.par1, c.par_i1, c.par2, c.par_i2, c.par_i3,
                                  c.par_i4);
            break;

        case AV_Render2D:
            if (c.type == AT_Obj)
                SetObjRender2D(c.par2, c.par3, c.par1, c.par_i1);
            break;

        case AV_TopRender:
            if (c.type == AT_Obj)
                SetObjTopRender(c.par2, c.par3, c.par1, c.par_i1);
            break;

        case AV_SetTextTips:
            if (c.type == AT_Sadanie_simple)
                SetSimpleObjectTips(c.par1, c.par2, c.key_tips);
            else if (c.type == AT_Sadanie_complex)
                SetComplexObjectTips(c.par1, c.par2, c.key_tips);
            else if (c.type == AT_Sadanie_complex_kusok)
                SetComplexPieceTips(c.par1, c.par2, c.par_i1, c.key_tips);
            break;

        default:  // Close, Sinhronize, LoadTexture and words without a keyword
            break;
    }
    return 1;
}
