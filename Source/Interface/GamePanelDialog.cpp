// The panel's personage dialog (mode 3) and the cinematic bars that slide in for "dialog2".
#include "Interface/DialogTimeline.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"

namespace {

// The bars start this far outside the screen (their height and the 80 of the second copy).
constexpr float kBarsTravel = 280.0f;
constexpr float kBarsDeeper = 80.0f;

}  // namespace

void CGamePanel::StartDialog(const std::wstring& path) {
    delete mDialog;
    mDialog = new CDialogTimeline(mGameCore);
    if (mDialog->Load(path) == 0) {
        LogError(__LINE__, L"Load dialog %s", path.c_str());
        delete mDialog;
        mDialog = nullptr;
    }
}

void CGamePanel::PlayDialog() {
    if (mDialog != nullptr) {
        mDialog->SetPlaying(1);
    }
}

void CGamePanel::StopDialog() {
    // The Stop row of the scripts asks for the same as Run: nothing ever pauses a dialog.
    PlayDialog();
}

void CGamePanel::UpdateDialogMode(float dt, qmxgame::CMouseCursor* cursor) {
    if (mDialog != nullptr) {
        mDialog->Update(dt, mEpisod);
        if (mEpisod != nullptr) {
            if (mDialog->HasTalkStarted() != 0) {
                mEpisod->RunCurrentBackAction(L"a_dialog_start_talk", 0, nullptr, -1);
            }
            if (mDialog->HasTalkStopped() != 0) {
                mEpisod->RunCurrentBackAction(L"a_dialog_stop_talk", 0, nullptr, -1);
            }
            // Every frame until the scene's action leaves the dialog mode.
            if (mDialog->IsFinished() != 0) {
                mEpisod->RunCurrentBackAction(L"a_dialog_end", 0, nullptr, -1);
            }
        }
        if (mLTextDialog != nullptr) {
            mLTextDialog->SetText(mDialog->GetCurrentText());
            mLTextDialog->SetAlpha(mDialog->GetTextAlpha());
        }
    }
    if (mBSkipDialog != nullptr) {
        mBSkipDialog->Update(dt, cursor);
        if ((mBSkipDialog->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0) {
            mBSkipDialog->ClearState();
            if (mDialog != nullptr) {
                mDialog->Finish();
            }
            if (mEpisod != nullptr) {
                mEpisod->RunCurrentBackAction(L"a_dialog_end", 0, nullptr, -1);
            }
        }
    }
    if (mDialog != nullptr && IsButtonState(0, qmxcore::kInputReleased)) {
        mDialog->Skip();
    }
}

void CGamePanel::StartCinemaBars() {
    if (mBarsDirection != 0) {
        // Still sliding: they start again from their resting place, not from mid-way.
        for (auto [bar, rest] :
             {std::pair{mTopBar, mTopBarTo}, std::pair{mBottomBar, mBottomBarTo}}) {
            if (bar != nullptr) {
                bar->SetPositionZ3D(rest);
            }
        }
    }
    mBarsTime = 0.00001f;
    mBarsDirection = 1;
    if (mTopBar != nullptr) {
        mTopBarTo = mTopBar->GetPosition3D().z;
        mTopBarFrom = mTopBarTo + kBarsTravel;
        mTopBar->SetPositionZ3D(mTopBarFrom);
    }
    if (mBottomBar != nullptr) {
        mBottomBarTo = mBottomBar->GetPosition3D().z;
        mBottomBarFrom = mBottomBarTo - kBarsTravel;
        mBottomBar->SetPositionZ3D(mBottomBarFrom);
    }
}

void CGamePanel::UpdateCinemaBars(float dt) {
    if (mBarsDirection == 0) {
        return;
    }
    mBarsTime += dt;
    if (mBarsTime >= 1.0f) {
        mBarsDirection = 0;
        mBarsTime = 0.0f;
        // Out or in, they rest at their place, from which the next "dialog2" starts.
        if (mTopBar != nullptr) {
            mTopBar->SetPositionZ3D(mTopBarTo);
        }
        if (mBottomBar != nullptr) {
            mBottomBar->SetPositionZ3D(mBottomBarTo);
        }
        return;
    }
    auto place = [this](qmxgame::CStaticObject3D* bar, float from, float to) {
        if (bar == nullptr) {
            return;
        }
        bar->SetPositionZ3D(mBarsDirection > 0 ? from + mBarsTime * (to - from)
                                               : to + mBarsTime * (from - to));
    };
    place(mTopBar, mTopBarFrom, mTopBarTo);
    place(mBottomBar, mBottomBarFrom, mBottomBarTo);
}

void CGamePanel::RenderCinemaBars(bool deeper) {
    for (auto [bar, inward] :
         {std::pair{mTopBar, -kBarsDeeper}, std::pair{mBottomBar, kBarsDeeper}}) {
        if (bar == nullptr) {
            continue;
        }
        bar->Render();
        if (deeper) {
            bar->AddPositionZ3D(inward);
            bar->Render();
            bar->AddPositionZ3D(-inward);
        }
    }
}
