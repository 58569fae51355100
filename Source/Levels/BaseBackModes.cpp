// The scene's mode queue: what takes over the screen for a while (a mini-game window, a
// pause before an action, the item pop-up, overlay fades, the hint window), one at a time
// in the order queued. While most modes run the scene picks nothing and reports itself
// busy.
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

// Modes that hold the scene busy and block picking while they run.
bool BlocksInput(int mode) {
    // EnterMode and LeaveMode both ask this function, so a mode that raises the two counters also
    // lowers them. Mode 12 is not listed and leaves the scene free while it runs.
    switch (mode) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 9:
        case 10:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CBaseBack::ForgetModes() {
    // A new episode starts from a clean queue: nothing is left, nothing runs.
    mModes.clear();
    // The counters are zeroed by hand because clearing the queue bypasses LeaveMode, which would
    // lower them. No closing or end action runs for the dropped modes.
    mBusyCount = 0;
    mInputBlockCount = 0;
    mPendingActions.clear();
    mItemMenuQueue.clear();
    mMiniGame = nullptr;
    mOverlayAState = 0;
    mOverlayAValue = 1.0f;
    mOverlayAMax = 1.0f;
    mOverlayBState = 0;
    mOverlayBAlpha = 1.0f;
}

// Only a mode pushed onto an empty queue starts at once, and only then is param used. Otherwise it
// waits and is entered with the param of the PopMode that reaches it.
void CBaseBack::PushMode(int mode, int param) {
    const bool wasEmpty = mModes.empty();
    mModes.push_back(mode);
    if (wasEmpty)
        EnterMode(param);
}

void CBaseBack::PopMode(int param) {
    if (mModes.empty())
        return;
    // The leaving mode is still at the front while its actions run, so a mode they push is
    // appended and not entered early. The queue is tested again afterwards in case it was emptied
    // meanwhile.
    LeaveMode(param);
    if (!mModes.empty())
        mModes.erase(mModes.begin());
    EnterMode(param);
}

// A nonzero param means running through the queue: modes 1, 3, 6 and the default ones pop
// themselves at once. With 3, 6, 9 queued, PopMode(1) leaves 3, enters and leaves 6, and stops at
// 9, whose fade starts whatever the param.
void CBaseBack::EnterMode(int param) {
    mHintRequest = 0;
    if (mModes.empty())
        return;
    const int mode = mModes.front();
    // Raised before the switch, since a case may pop the mode straight away and LeaveMode then
    // lowers both counters.
    if (BlocksInput(mode)) {
        ++mBusyCount;
        ++mInputBlockCount;
    }
    switch (mode) {
        case 1:
            if (param != 0 || mMiniGame == nullptr) {
                PopMode(param);
                break;
            }
            mMiniGame->Start();
            // The click that opened the window must not reach it.
            if (qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr) {
                input->ClearButtonState(0, qmxcore::kInputDown);
                input->ClearButtonState(0, qmxcore::kInputReleased);
            }
            if (mMiniGame->StopsAmbientSounds())
                FadeOutAmbientSounds();
            break;
        case 2:
            EnterCameraMoveMode(param);
            break;
        case 7:
            EnterPathMode(param);
            break;
        case 3:
            if (param != 0 || mPendingActions.empty())
                PopMode(param);
            break;
        case 6:
            if (param != 0) {
                PopMode(param);
                break;
            }
            // If the menu cannot be shown, the pop still goes through LeaveMode, so the item's
            // close and add actions run all the same.
            if (GamePanel == nullptr || mItemMenuQueue.empty() ||
                !GamePanel->ShowPredmetMenu(mItemMenuQueue.front()))
                PopMode(0);
            break;
        case 9:
            FadeInOverlayB();
            break;
        case 10:
            FadeOutOverlayB();
            break;
        case 12:
            break;
        default:
            if (param != 0)
                PopMode(param);
            break;
    }
}

void CBaseBack::LeaveMode(int param) {
    if (mModes.empty())
        return;
    const int mode = mModes.front();
    if (BlocksInput(mode)) {
        --mBusyCount;
        --mInputBlockCount;
    }
    switch (mode) {
        case 1:
            // With param 1, as ResetModes passes, the window's close action is skipped.
            if ((param == 0 || param == 2) && mMiniGame != nullptr)
                RunAction(L"close_mini_" + mMiniGame->GetName(), RUN_NORMAL, nullptr, -1);
            break;
        case 2:
            if (!mCameraMoves.empty()) {
                // Copied because the erase destroys the entry. Erasing first also means the end
                // action already sees the next move at the front.
                const std::wstring endAction = mCameraMoves.front().EndAction;
                mCameraMoves.erase(mCameraMoves.begin());
                if (!endAction.empty())
                    RunAction(endAction, param != 0 ? RUN_FLUSH : RUN_NORMAL, nullptr, -1);
            }
            break;
        case 3:
            if (!mPendingActions.empty())
                mPendingActions.erase(mPendingActions.begin());
            break;
        case 6:
            if (!mItemMenuQueue.empty()) {
                const std::wstring item = mItemMenuQueue.front();
                mItemMenuQueue.erase(mItemMenuQueue.begin());
                if (mEpisod != nullptr) {
                    mEpisod->RunAction(L"a_close_pmenu_" + item, RUN_NORMAL, nullptr, -1);
                    mEpisod->RunAction(L"a_add_predmet_" + item, RUN_NORMAL, nullptr, -1);
                }
            }
            break;
        case 7:
            LeavePathMode(param);
            break;
        case 12:
            mHintName.clear();
            break;
        default:
            break;
    }
}

// The pop is repeated because finishing path groups and flushing commands comes in between, and a
// mode may be at the front by then. On an empty queue PopMode does nothing.
void CBaseBack::ResetModes() {
    PopMode(1);
    FinishPathGroups(1);
    FlushDelayedCommands();
    PopMode(1);
}

// Returns false for an item already waiting. The name is queued before the mode, because PushMode
// may enter mode 6 at once and read the front item.
bool CBaseBack::QueueItemMenu(const std::wstring& item) {
    for (const std::wstring& queued : mItemMenuQueue)
        if (queued == item)
            return false;
    mItemMenuQueue.push_back(item);
    PushMode(6, 0);
    return true;
}

void CBaseBack::UpdatePendingActionsMode(float dt) {
    if (GetModeType() != 3)
        return;
    if (mPendingActions.empty()) {
        PopMode(0);
        return;
    }
    // Only the front entry counts down. A delay of 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1 and
    // fires on the third update; the overshoot is not carried to the next entry.
    mPendingActions.front().second -= dt;
    if (mPendingActions.front().second > 0.0f)
        return;
    const std::wstring action = mPendingActions.front().first;
    if (!action.empty())
        RunAction(action, RUN_NORMAL, nullptr, -1);
    // LeaveMode removes the finished entry, so it must not be erased here as well.
    PopMode(0);
}

void CBaseBack::UpdateItemMenuMode(float dt, qmxgame::CMouseCursor* cursor) {
    if (GetModeType() != 6)
        return;
    if (GamePanel == nullptr) {
        PopMode(0);
        return;
    }
    const int result = GamePanel->UpdatePredmetMenu(dt, cursor);
    // A result of -1 adds the item but keeps the mode running; -2 ends it, and LeaveMode then
    // takes the item off the queue.
    if (result == -1) {
        if (mEpisod != nullptr && !mItemMenuQueue.empty())
            mEpisod->AddPredmet(mItemMenuQueue.front(), L"p_menu");
    } else if (result == -2) {
        PopMode(0);
    }
}

void CBaseBack::RenderItemMenuMode() {
    if (GetModeType() == 6 && GamePanel != nullptr)
        GamePanel->RenderPredmetMenu();
}

// --- the mini-game window ---

void CBaseBack::UpdateMiniGameMode(float dt, qmxgame::CMouseCursor* cursor) {
    if (GetModeType() != 1)
        return;
    if (mMiniGame != nullptr) {
        // Escape belongs to the window while it is open.
        if (qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr)
            input->ClearVKeyState(qmxcore::kVkEscape, qmxcore::kInputDown);
        mMiniGame->Update(dt, cursor);
        if (!mMiniGame->IsClosed())
            return;
        if (mMiniGame->IsComplete())
            OnMiniGameEnd();
        else
            RunAction(L"close_mini_" + mMiniGame->GetName(), RUN_NORMAL, nullptr, -1);
        if (mMiniGame->StopsAmbientSounds())
            RestartAmbientSounds();
        mMiniGame->UnLoad(3);
        // Cleared before the pop so that LeaveMode finds no window and does not run the close
        // action again.
        mMiniGame = nullptr;
    }
    PopMode(0);
}

void CBaseBack::RenderMiniGameMode() {
    if (GetModeType() == 1 && mMiniGame != nullptr)
        mMiniGame->Render();
}

void CBaseBack::OnMiniGameEnd() {
    if (mMiniGame != nullptr)
        RunAction(L"end_mini_" + mMiniGame->GetName(), RUN_NORMAL, nullptr, -1);
}

// --- overlays ---

qmxgame::CStaticObject3D* CBaseBack::OverlayAPicture() const {
    if (GamePanel == nullptr)
        return nullptr;
    return IsRegionScene() ? GamePanel->GetAlphaEkran4() : GamePanel->GetAlphaEkran3();
}

qmxgame::CStaticObject3D* CBaseBack::OverlayBPicture() const {
    return GamePanel != nullptr ? GamePanel->GetAlphaEkran2() : nullptr;
}

// Overlay A's states are 0 hidden, 1 rising, 2 fully shown and -1 falling. Called while falling,
// it turns back from the current value without a jump; while rising or shown, the call and its
// maxAlpha are ignored.
void CBaseBack::FadeInOverlayA(float maxAlpha) {
    if (mOverlayAState == 0) {
        if (qmxgame::CStaticObject3D* picture = OverlayAPicture())
            picture->SetAlpha(0.0f);
        mOverlayAValue = 0.0f;
        mOverlayAMax = maxAlpha;
        mOverlayAState = 1;
    } else if (mOverlayAState == -1) {
        mOverlayAState = 1;
        mOverlayAMax = maxAlpha;
    }
}

// The value falls by 4 a second, so a hold of 0.5 starts it at 3: half a second to reach 1, then a
// quarter of a second to fade. If the overlay is still rising, the hold is ignored and it turns
// back at once.
void CBaseBack::FadeOutOverlayA(float holdSeconds) {
    if (mOverlayAState == 2) {
        if (qmxgame::CStaticObject3D* picture = OverlayAPicture())
            picture->SetAlpha(mOverlayAMax);
        // Above 1 the overlay stays fully shown: the hold runs out before the fade.
        mOverlayAValue = 4.0f * holdSeconds + 1.0f;
        mOverlayAState = -1;
    } else if (mOverlayAState == 1) {
        mOverlayAState = -1;
    }
}

void CBaseBack::UpdateOverlayA(float dt) {
    float alpha = 0.0f;
    if (mOverlayAState == 1) {
        mOverlayAValue += 4.0f * dt;
        if (mOverlayAValue >= 1.0f) {
            mOverlayAValue = 1.0f;
            mOverlayAState = 2;
        }
        // The value runs from 0 to 1 and is scaled by the maximum: at 0.5 with a maximum of 0.6
        // the alpha is 0.3.
        alpha = mOverlayAMax * mOverlayAValue;
    } else if (mOverlayAState == -1) {
        mOverlayAValue -= 4.0f * dt;
        if (mOverlayAValue <= 0.0f) {
            mOverlayAValue = 0.0f;
            mOverlayAState = 0;
        }
        alpha = mOverlayAValue > 1.0f ? mOverlayAMax : mOverlayAMax * mOverlayAValue;
    } else {
        return;
    }
    if (qmxgame::CStaticObject3D* picture = OverlayAPicture())
        picture->SetAlpha(alpha);
}

void CBaseBack::FadeInOverlayB() {
    if (mOverlayBState == 0) {
        mOverlayBAlpha = 0.0f;
        mOverlayBState = 1;
    } else if (mOverlayBState == -1) {
        mOverlayBState = 1;
    }
}

void CBaseBack::FadeOutOverlayB() {
    if (mOverlayBState == 2) {
        mOverlayBAlpha = 1.0f;
        mOverlayBState = -1;
    } else if (mOverlayBState == 1) {
        mOverlayBState = -1;
    }
}

void CBaseBack::UpdateOverlayB(float dt) {
    if (mOverlayBState == 1) {
        mOverlayBAlpha += 4.0f * dt;
        if (mOverlayBAlpha >= 1.0f) {
            mOverlayBAlpha = 1.0f;
            mOverlayBState = 2;
            // State is set to 2 before the pop because the pop may enter mode 10 at once, and
            // FadeOutOverlayB starts a full fade only from state 2.
            PopMode(0);
        }
    } else if (mOverlayBState == -1) {
        mOverlayBAlpha -= 4.0f * dt;
        if (mOverlayBAlpha <= 0.0f) {
            mOverlayBAlpha = 0.0f;
            mOverlayBState = 0;
            PopMode(0);
        }
    }
    if (qmxgame::CStaticObject3D* picture = OverlayBPicture())
        picture->SetAlpha(mOverlayBAlpha);
}

void CBaseBack::RenderOverlayA() {
    if (mOverlayAState == 0)
        return;
    if (qmxgame::CStaticObject3D* picture = OverlayAPicture())
        picture->Render();
}

void CBaseBack::RenderOverlayB() {
    if (mOverlayBState == 0)
        return;
    if (qmxgame::CStaticObject3D* picture = OverlayBPicture())
        picture->Render();
}
