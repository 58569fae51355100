// The step engine: entering the game screen, the frame's update and draw by state, pauses,
// leaving for the main menu, saving, and starting each step of the story.
#include <algorithm>

#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Levels/ActionRunType.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Roliki/BaseRolik.h"
#include "platform/FreeMemory.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"

using qmxcore::ELogSeverity;

namespace {

constexpr const char* kLogicStepsSource = "Source/Logic/Logic";
constexpr uint32_t kUnloadFlags = 3;
constexpr uint32_t kMenuUnloadFlags = 2;
constexpr uint32_t kStepLoadFlags = 3;
// What the episode's Update answers.
constexpr int kEpisodOver = 1;
constexpr int kEpisodWantsEscMenu = 2;
constexpr int kEpisodWantsGuide = 3;
// The steps where a story part ends: the main story at 3 (4 and 5 in case the bonus
// chapter's first steps are reached by a main-story profile), the bonus chapter at 6.
constexpr int kMainStoryEnd = 3;
constexpr int kBonusEnd = 6;
// The replay chapter's steps, where the extras screen's replayed mini-game opens.
constexpr int kReplayFirstStep = 6;
constexpr int kReplayLastStep = 7;

void StepDepthTestOff() {
    if (mGameCore != nullptr && mGameCore->GetRenderSystem() != nullptr)
        mGameCore->GetRenderSystem()->SetZEnable(0);
}

bool EscPressed() {
    const qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr;
    return input != nullptr && input->IsVKey(qmxcore::kVkEscape, qmxcore::kInputDown);
}

void StoreCurrentPlayer() {
    if (UserList != nullptr)
        UserList->AddOrReplace(CurrentUser);
}

}  // namespace

bool CLogic::IsPlaying() const {
    return Playing == 1;
}

bool CLogic::Begin() {
    StepIndex = -1;
    EpisodName.clear();
    delete Episod;
    Episod = nullptr;
    MiniGame = nullptr;
    Rolik = nullptr;
    State = SavedState = LS_None;
    if (!CurrentUser.StepName.empty()) {
        if (Steps.empty())
            return false;
        const auto found = std::find_if(Steps.begin(), Steps.end(), [](const SLogicStep& step) {
            return step.NameStep == CurrentUser.StepName;
        });
        if (found == Steps.end()) {
            qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                                L"No find steps logic Name = %s", CurrentUser.StepName.c_str());
            ResetProgress();
            StepIndex = 0;
        } else {
            StepIndex = static_cast<int32_t>(found - Steps.begin());
        }
    } else {
        if (Steps.empty()) {
            qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                                L"Empty steps logic.");
            return false;
        }
        ResetProgress();
        StepIndex = 0;
    }
    if (GamePanel != nullptr) {
        FaderQuad = GamePanel->GetAlphaEkran();
        FaderAlpha = 0.0f;
        FaderDirection = 0;
    }
    State = LS_Starting;
    FadeOut();
    return true;
}

bool CLogic::Update(float dt, qmxgame::CMouseCursor* cursor) {
    switch (State) {
        case LS_Rolik:
            if (Rolik != nullptr) {
                Rolik->Update(dt, cursor);
                if (Rolik->IsFinished()) {
                    Rolik->UnLoad(kUnloadFlags);
                    NextStep();
                }
            }
            break;
        case LS_Episod: {
            if (Episod == nullptr) {
                qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                                    L"Invalid temp episod Number = %s", EpisodName.c_str());
                return false;
            }
            const int result = Episod->Update(dt, cursor);
            if (result == kEpisodOver) {
                delete Episod;
                Episod = nullptr;
                CalculateEpisod(StepIndex);
                NextStep();
            } else if (result == kEpisodWantsEscMenu || result == kEpisodWantsGuide) {
                State = LS_Paused;
                SavedState = LS_Episod;
                RequestedState =
                    result == kEpisodWantsEscMenu ? kScreenPause : kScreenGameWithGuide;
                Episod->Pause();
            }
            break;
        }
        case LS_MiniGame:
            if (MiniGame != nullptr) {
                MiniGame->Update(dt, cursor);
                if (MiniGame->IsClosed()) {
                    MiniGame->UnLoad(kUnloadFlags);
                    StepDepthTestOff();
                    NextStep();
                } else if (EscPressed()) {
                    // Straight to the main menu: no fade, the window stays loaded; the
                    // controller saves on entering the menu.
                    RequestedState = kScreenMainMenu;
                }
            }
            break;
        case LS_Starting:
            if (MainMenu != nullptr)
                MainMenu->UpdateIntro(dt, cursor);
            if (UpdateFade(dt))
                break;
            if (MainMenu != nullptr)
                MainMenu->UnLoad(kMenuUnloadFlags);
            if (PlayMenu != nullptr) {
                PlayMenu->SetVisible(0);
                PlayMenu->UnLoad(kMenuUnloadFlags);
            }
            StartStep();
            // The menus are let go and the level's pictures decoded and handed to the
            // renderer: what their loading freed goes back to the system before play begins.
            platform::ReturnFreeMemory();
            Playing = 1;
            break;
        case LS_Leaving:
            if (UpdateFade(dt))
                break;
            SaveGame(1);
            if (Episod != nullptr)
                Episod->Stop();
            // The level's pictures and models are gone: their room goes back to the system
            // while the screen is dark, or every round of leaving and playing on would keep a
            // little more of the heap resident.
            platform::ReturnFreeMemory();
            State = LS_ToMainMenu;
            if (MainMenu != nullptr)
                MainMenu->Enter();
            FadeIn();
            Playing = 0;
            break;
        case LS_Paused:
            if (Episod == nullptr) {
                qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                                    L"Invalid temp episod Number = %s", EpisodName.c_str());
                return false;
            }
            Episod->UpdatePaused(dt);
            break;
        case LS_ToMainMenu:
            if (MainMenu != nullptr)
                MainMenu->UpdateIntro(dt, cursor);
            if (!UpdateFade(dt)) {
                RequestedState = kScreenMainMenu;
                Playing = 0;
            }
            break;
        default:
            break;
    }
    return true;
}

bool CLogic::Render() {
    if (!IsStepIndexValid())
        return false;
    switch (State) {
        case LS_Rolik:
            StepDepthTestOff();
            if (Rolik != nullptr)
                Rolik->Render();
            StepDepthTestOff();
            break;
        case LS_Episod:
        case LS_Paused:
            if (Episod != nullptr)
                Episod->Render();
            break;
        case LS_MiniGame:
            if (MiniGame != nullptr)
                MiniGame->Render();
            break;
        case LS_Starting:
        case LS_ToMainMenu:
            if (MainMenu != nullptr)
                MainMenu->Render();
            RenderFade();
            break;
        case LS_Leaving:
            if (SavedState == LS_Episod && Episod != nullptr)
                Episod->Render();
            RenderFade();
            break;
        default:
            break;
    }
    return true;
}

void CLogic::UpdatePaused(float dt) {
    if (State == LS_Paused && Episod != nullptr)
        Episod->UpdatePaused(dt);
}

void CLogic::UnPause() {
    if (State == LS_Rolik && Rolik != nullptr) {
        Rolik->UnPause();
    } else if (State == LS_Paused) {
        if (Episod != nullptr)
            Episod->UnPause();
        State = LS_Episod;
    }
    if (LevelRolik != nullptr)
        LevelRolik->UnPause();
}

void CLogic::ExitToMainMenu() {
    State = LS_Leaving;
    if (Episod != nullptr)
        Episod->FadeOutSounds();
    FadeOut();
}

void CLogic::SaveGame(int flag) {
    if (CurrentUser.ExtrasOpen)
        return;
    const bool inEpisod = State == LS_Episod || State == LS_Leaving || State == LS_Paused ||
                          (flag != 0 && SavedState == LS_Episod);
    if (inEpisod && Episod != nullptr)
        Episod->PrepareSave();
    if (IsStepIndexValid())
        CurrentUser.StepName = Steps[StepIndex].NameStep;
    StoreCurrentPlayer();
}

void CLogic::NextStep() {
    ++StepIndex;
    StartStep();
}

// A step that cannot start passes to the next one here, in a loop: a story of many such
// steps must not nest a call per step.
void CLogic::StartStep() {
    while (StartOneStep())
        ++StepIndex;
}

bool CLogic::StartOneStep() {
    if (!IsStepIndexValid()) {
        ExitToMainMenu();
        Playing = 0;
        qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                            L"Invalid TempSteps.");
        return false;
    }
    const SLogicStep& step = Steps[StepIndex];
    CurrentUser.StepName = step.NameStep;

    const bool mainStoryEnds =
        StepIndex >= kMainStoryEnd && StepIndex <= kMainStoryEnd + 2 && CurrentUser.GamePart <= 1;
    const bool bonusEnds =
        StepIndex == kBonusEnd && CurrentUser.GamePart == 2 && !CurrentUser.ExtrasOpen;
    if (mainStoryEnds || bonusEnds) {
        ResetProgress();
        RequestedState = kScreenMainMenu;
        CurrentUser.Clear();
        CurrentUser.Completions += 1;
        CurrentUser.BonusOpened = 1;
        // The bonus chapter's end is announced by the win window's second text: the count of
        // completions is past 1 by then, so the flag is what opens the window.
        if (bonusEnds)
            CurrentUser.WinShown = 1;
        Playing = 0;
        return false;
    }
    if (StepIndex >= kReplayFirstStep && StepIndex <= kReplayLastStep && Episod != nullptr)
        Episod->RunAction(L"a_open_E2_" + CurrentUser.ReplayMiniGame, RUN_NORMAL, nullptr, -1);

    switch (step.Type) {
        case ST_Level:
            if (step.NameState == L"InitEpisod")
                return StartInitEpisodStep(step.Value);
            if (step.NameState == L"CalculateEpisod")
                return StartCalculateEpisodStep(step.Value);
            return PassUnknownStep(step);
        case ST_Rolik:
            return StartRolikStep(step.Value);
        case ST_MiniGame:
            StoreCurrentPlayer();
            if (StartMiniGame(step.Value))
                return false;
            qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                                L"Start mini game %s", step.Value.c_str());
            return true;
        default:
            // A map step starts nothing and nothing would ever end it.
            return PassUnknownStep(step);
    }
}

// A step the runner cannot start would hold the story for ever: it is logged and passed.
bool CLogic::PassUnknownStep(const SLogicStep& step) {
    qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                        L"Step %s (type %i, NameState \"%s\") is not understood; the next step "
                        L"follows",
                        step.NameStep.c_str(), static_cast<int>(step.Type), step.NameState.c_str());
    return true;
}

bool CLogic::StartInitEpisodStep(const std::wstring& name) {
    delete Episod;
    Episod = CreateEpisod(name);
    if (Episod == nullptr)
        qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                            L"New memory episod Name = %s", name.c_str());
    else if (!InitEpisod(name))
        qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                            L"Init episod Name = %s", name.c_str());
    // An initialising step never stays current: the step after it starts the episode.
    return true;
}

bool CLogic::StartCalculateEpisodStep(const std::wstring& name) {
    if (Episod == nullptr) {
        Episod = CreateEpisod(name);
        if (Episod == nullptr) {
            qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__,
                                L"New memory episod Name = %s", name.c_str());
            return true;
        }
        if (!LoadEpisodState(name))
            return true;
    }
    if (StartEpisod())
        return false;
    qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__, L"Start episod %s",
                        name.c_str());
    return true;
}

bool CLogic::StartRolikStep(const std::wstring& name) {
    delete Episod;
    Episod = nullptr;
    EpisodName.clear();
    const auto found = Roliki.find(name);
    if (found == Roliki.end() || found->second == nullptr)
        return true;
    Rolik = found->second;
    if (Rolik->IsLoaded()) {
        Rolik->Load(kStepLoadFlags);
    } else if (Rolik->LoadByName(kStepLoadFlags) < 0) {
        // Stays current: the step is not passed over.
        qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__, L"Load rolik %s",
                            Rolik->GetName().c_str());
        State = LS_Rolik;
        return false;
    }
    if (Rolik->Start() < 0)
        qmxcore::LogMessage(ELogSeverity::Error, kLogicStepsSource, __LINE__, L"Start rolik %s",
                            Rolik->GetName().c_str());
    if (Rolik->HideOnLevel != 0)
        LevelRolik = Rolik;
    State = LS_Rolik;
    return false;
}
