// The panel's frame: every frame's update with the window, hint and skip buttons and the
// actions they fire, the slide out of the way and back, and the drawing order per mode.
#include <algorithm>

#include "GamePanelSound.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Library.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

// Update zeroes this record's hint and skip timers on a successful click. Its MapOpened flag gates
// both the click and the drawing of the map button, and its Scrolls list gates the scroll button.
extern SUserInfo CurrentUser;

namespace {

// An acceleration, not a speed: UpdateSlide adds it to the velocity, with its sign choosing open
// or close. From rest the 90 units of travel take about sqrt(2 * 90 / 2500) = 0.27 seconds.
constexpr float kSlidePush = 2500.0f;
// How far below the bar the cursor still opens the panel.
constexpr float kOpenBand = 64.0f;
// The slide runs between mBottom - 90 (closed) and mBottom (open).
constexpr float kClosedDepth = 90.0f;
// The current scene's mode types: paused, and a close-up region closing.
constexpr int kBackPaused = 3;
constexpr int kRegionClosing1 = 5;
constexpr int kRegionClosing2 = 11;

bool IsShown(const CHintMenu* menu) {
    return menu != nullptr && menu->IsShown() != 0;
}

bool ShowsHint(const CHintMenu* menu, const wchar_t* name) {
    return IsShown(menu) && menu->GetCurrentHintName() == name;
}

bool InModes(int mode, std::initializer_list<int> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The caller must pass a non-null episode. A missing current scene, or one that is not a level,
// counts as having no open region, because the cast then yields null.
bool HasOpenRegion(CBaseEpisod* episod) {
    const auto* level = dynamic_cast<const CBaseLevel*>(episod->GetCurrentBack());
    return level != nullptr && level->GetOpenRegion() != nullptr;
}

// A lesson on an item in the strip holds it open while it stands, in the level or in its
// open close-up.
bool StripHeldOpen(CBaseEpisod* episod) {
    const CBaseBack* back = episod != nullptr ? episod->GetCurrentBack() : nullptr;
    if (back == nullptr)
        return false;
    const auto* level = dynamic_cast<const CBaseLevel*>(back);
    const CBaseBack* region = level != nullptr ? level->GetOpenRegion() : nullptr;
    return back->HoldsStripOpen() || (region != nullptr && region->HoldsStripOpen());
}

}  // namespace

// The button is updated here, so a caller that tests its own conditions first leaves the button
// untouched when they fail, while one that calls this first lets the button react and use up the
// click anyway. Both orders occur below.
bool CGamePanel::ButtonClicked(qmxgame::CGUIBaseObject* button, float dt,
                               qmxgame::CMouseCursor* cursor) {
    if (button == nullptr) {
        return false;
    }
    button->Update(dt, cursor);
    if ((button->GetEvent() & qmxgame::GUI_EVENT_CLICK) == 0) {
        return false;
    }
    button->ClearState();
    return true;
}

// A dialog mode cuts the frame short: GPM_DIALOG runs its own update, GPM_DIALOG2 just the bars.
// Otherwise motion and items advance first and the buttons come last, so a click acts on this
// frame's state.
int CGamePanel::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // The bars go on being updated after GPM_DIALOG2 has ended, until their time is back at
    // exactly zero.
    if (mMode == GPM_DIALOG2 || mBarsTime != 0.0f) {
        UpdateCinemaBars(dt);
    }
    if (mMode == GPM_DIALOG) {
        UpdateDialogMode(dt, cursor);
        return 0;
    }
    if (mMode == GPM_DIALOG2) {
        return 0;
    }
    // Sampled once, before anything moves, so the checks below agree for the whole frame even if a
    // button's action opens or closes a lesson.
    const bool tutorialShown = IsShown(HintMenu) || IsShown(HintMenuRegion);
    UpdateMotion(dt, cursor);
    // Crosses from 0 to 1 in one second in GPM_PUSH and back in the other modes. Render shows the
    // inventory label at this value and the other modes' labels at one minus it.
    mInventoryBlend = std::clamp(mInventoryBlend + (mMode == GPM_PUSH ? dt : -dt), 0.0f, 1.0f);
    UpdateHogLineColours(dt);
    UpdateMovingTexts(dt);
    UpdateCursor(dt, cursor);
    UpdateItems(dt, cursor);
    UpdateRecharge(RechargeStep(dt));

    std::wstring hintName;
    // With a close-up open its own menu names the lesson, even when the main menu is the one
    // shown.
    if (tutorialShown && mEpisod != nullptr && HasOpenRegion(mEpisod)) {
        hintName = HintMenuRegion != nullptr ? HintMenuRegion->GetCurrentHintName() : L"";
    } else if (tutorialShown) {
        hintName = HintMenu != nullptr ? HintMenu->GetCurrentHintName() : L"";
    }
    if (mEpisod == nullptr) {
        // Outside a game no button acts.
        mButtonsEnabled = 0;
        return 0;
    }
    const int backType = mEpisod->GetBackModeType();
    if (backType != kBackPaused) {
        UpdateWindowButtons(dt, cursor, tutorialShown, hintName);
    }
    // The lesson test stands first, so while a lesson is shown the menu button is not even
    // updated.
    if (!tutorialShown && ButtonClicked(mBMenu, dt, cursor)) {
        mEpisod->OpenEscMenu();
    }

    // One button place serves two purposes: skip in the mini-game, hint in every other mode that
    // gets this far.
    const bool skipMode = mMode == GPM_MINIGAME;
    const bool hintMode = !skipMode;
    // These lessons are about the hint button itself, so it must stay clickable while they are
    // shown; any other lesson blocks it.
    const bool hintExempt = ShowsHint(HintMenu, L"HintHint") ||
                            ShowsHint(HintMenu, L"HintHintHOG") ||
                            ShowsHint(HintMenuRegion, L"HintHintPush");
    mButtonsEnabled = 1;
    // A missing button, a lesson without exemption, a diary more than 0.01 open, an item menu or a
    // mode other than the level blocks either button. A paused scene blocks only the hint, a
    // closing region only the skip.
    if ((skipMode ? mBSkip : mBHint) == nullptr || (tutorialShown && !(hintMode && hintExempt)) ||
        (Dnevnik != nullptr && Dnevnik->GetOpenProgress() > 0.01f) || mEpisod->IsItemMenuMode() ||
        mEpisod->GetMode() != EM_Level || (hintMode && backType == kBackPaused) ||
        (skipMode && (backType == kRegionClosing1 || backType == kRegionClosing2))) {
        mButtonsEnabled = 0;
    }
    if (hintMode && mButtonsEnabled != 0 && ButtonClicked(mBHint, dt, cursor)) {
        // The answer decides the cost: 1 empties the timer of the current kind of mode, -1 leaves
        // a short wait, and any other value changes neither timers nor effects. The scene's click
        // action runs in all cases.
        const int answer = mEpisod->OnHintButton();
        mEpisod->RunCurrentBackAction(L"a_click_hint", 0, nullptr, -1);
        if (answer == 1) {
            (mMode == GPM_PUSH ? CurrentUser.HintTimer : CurrentUser.HogHintTimer) = 0.0f;
        } else if (answer == -1) {
            // Nothing to point at: ready again in two seconds.
            CurrentUser.HintTimer = mHintRecharge - 2.0f;
        }
        if (answer == 1 || answer == -1) {
            StartPanelEffect(3);
            StartPanelEffect(7);
        }
        // hintName is a copy taken before the click, so the right lesson is ended even if
        // OnHintButton has changed the menu meanwhile.
        if (hintName == L"HintHint") {
            mEpisod->RunAction(L"a_end_HintHint", 0, nullptr, -1);
        } else if (hintName == L"HintHintHOG") {
            mEpisod->RunAction(L"a_end_HintHintHOG", 0, nullptr, -1);
        }
    }
    if (skipMode && mButtonsEnabled != 0 && ButtonClicked(mBSkip, dt, cursor)) {
        CurrentUser.SkipTimer = 0.0f;
        mEpisod->RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
        StartPanelEffect(3);
        StartPanelEffect(7);
    }
    // Read again because the buttons above may have changed the mode in this same frame.
    const int episodMode = mEpisod->GetMode();
    if (!tutorialShown && InModes(episodMode, {EM_Level, EM_Diary, EM_Map}) &&
        ButtonClicked(mBStrategy, dt, cursor)) {
        mEpisod->OpenGuide();
    }
    return 0;
}

// Needs a non-null mEpisod. The mode is read once on entry, so a click that changes it does not
// alter how the later buttons judge their own clicks.
void CGamePanel::UpdateWindowButtons(float dt, qmxgame::CMouseCursor* cursor, bool tutorialShown,
                                     const std::wstring& hintName) {
    const int mode = mEpisod->GetMode();
    auto run = [this](const wchar_t* action) { mEpisod->RunAction(action, 0, nullptr, -1); };
    // The click is tested first, so the button reacts in every mode, and a click that fails the
    // mode or lesson test is dropped.
    if (ButtonClicked(mBDnevnik, dt, cursor) && InModes(mode, {EM_Level, EM_Map, EM_Library}) &&
        (!tutorialShown || hintName == L"HintDnevnik")) {
        run(L"a_click_BDnevnik");
        if (mode == EM_Level) {
            // From the level the window opens at once, so running hint sparkles are stopped and an
            // item on the cursor goes back.
            StopHintEffects();
            mEpisod->OpenDiary();
            ReturnCursorItem(1);
        } else if (mode == EM_Map) {
            // Two windows are not swapped directly: the mode to go on to is stored first, then the
            // current window is told to close. The map and scroll buttons work the same way.
            mEpisod->FollowUpMode = EM_DiaryIn;
            mEpisod->CloseMap();
        } else {
            mEpisod->FollowUpMode = EM_DiaryIn;
            mEpisod->CloseLibrary();
            if (Library != nullptr) {
                Library->ClearState();
            }
        }
    }
    if (ButtonClicked(mBDnevnikClose, dt, cursor) && mode == EM_Diary) {
        mEpisod->CloseDiary();
    }
    if (ButtonClicked(mBMap, dt, cursor) &&
        InModes(mode, {EM_Level, EM_Diary, EM_Map, EM_Library}) && CurrentUser.MapOpened != 0 &&
        (!tutorialShown || hintName == L"HintMap")) {
        run(L"a_click_BMap");
        if (mode == EM_Level) {
            StopHintEffects();
            mEpisod->OpenMap();
            ReturnCursorItem(1);
        } else if (mode == EM_Diary) {
            mEpisod->FollowUpMode = EM_MapIn;
            mEpisod->CloseDiary();
        } else if (mode == EM_Map) {
            // On the map itself the button just closes it, with no follow-up mode.
            mEpisod->CloseMap();
        } else {
            mEpisod->FollowUpMode = EM_MapIn;
            mEpisod->CloseLibrary();
        }
    }
    // Needs at least one scroll, and unlike the diary and map buttons it has no lesson that lets
    // it through.
    if (ButtonClicked(mBSvitok, dt, cursor) && InModes(mode, {EM_Level, EM_Diary, EM_Map}) &&
        !CurrentUser.Scrolls.empty() && !tutorialShown) {
        run(L"a_click_BLibrary");
        if (mode == EM_Level) {
            StopHintEffects();
            mEpisod->OpenLibrary();
            ReturnCursorItem(1);
        } else if (mode == EM_Diary) {
            mEpisod->FollowUpMode = EM_LibraryIn;
            mEpisod->CloseDiary();
        } else {
            mEpisod->FollowUpMode = EM_LibraryIn;
            mEpisod->CloseMap();
        }
    }
    if (ButtonClicked(mBSvitokClose, dt, cursor) && mode == EM_Library && !tutorialShown) {
        run(L"a_click_BLibraryClose");
        mEpisod->CloseLibrary();
    }
}

// The slide comes before the hint flights, so in the frame in which a hint on an item runs out the
// panel is still held open.
void CGamePanel::UpdateMotion(float dt, qmxgame::CMouseCursor* cursor) {
    UpdateSlide(dt, cursor);
    UpdateHintFlights(dt);
    UpdateTimedEffects(dt, cursor);
    UpdateGlows(dt);
}

// Picks a push up or down, then integrates it to velocity and position between the two stops.
// Without a cursor the push is zero, and a panel already moving coasts on to its stop.
void CGamePanel::UpdateSlide(float dt, qmxgame::CMouseCursor* cursor) {
    float a = 0.0f;
    qmxgame::CTriangleObject3D* bar = mHitAreas[0];
    if (cursor != nullptr) {
        // Closing is the default. The tests below override it in order of priority, and the last
        // that applies wins.
        a = -kSlidePush;
        qmxmath::Vec3 point;
        cursor->GetPosition3D(point, 1);
        auto hits = [&point](const qmxgame::CTriangleObject3D* area) {
            return area != nullptr && area->PickOrthoPointY(point);
        };
        if (hits(mHitAreas[0]) || hits(mHitAreas[1])) {
            a = kSlidePush;
        } else if (bar != nullptr) {
            // The bar is lowered for a single extra pick, which widens the opening zone downwards,
            // and then put back.
            bar->AddPositionZ3D(-kOpenBand);
            if (hits(bar)) {
                a = kSlidePush;
            }
            bar->AddPositionZ3D(kOpenBand);
        }
        if (InModes(mMode, {GPM_HOG, GPM_MINIGAME, GPM_HPUSH, GPM_HOG2}) || mHintOnItem != 0 ||
            ShowsHint(HintMenuRegion, L"HintKeyPanel") || StripHeldOpen(mEpisod)) {
            a = kSlidePush;
        }
        // This comes last on purpose: outside the level and its transitions the panel closes even
        // in the modes that hold it open.
        if (mEpisod != nullptr &&
            !InModes(mEpisod->GetMode(), {EM_Level, EM_LevelIn, EM_LevelOut})) {
            a = -kSlidePush;
        }
    }
    // The sound marks a reversal of the push, not the arrival at a stop. After a frame without a
    // cursor the old push is zero, so nothing is played.
    if (std::abs(mSlideAcceleration) > 1.0f) {
        if (mSlideAcceleration > 0.0f && a < 0.0f) {
            PlayPanelSound(mGameCore, L"I_Panel_close");
        } else if (mSlideAcceleration < 0.0f && a > 0.0f) {
            PlayPanelSound(mGameCore, L"I_Panel_open");
        }
    }
    mSlideAcceleration = a;
    // Velocity is advanced before position: from rest, a step of 0.02 seconds gives a speed of 50
    // and a move of 1 unit.
    mSlideVelocity += a * dt;
    mSlidePosition += dt * mSlideVelocity;
    if (mSlidePosition >= mBottom) {
        mSlidePosition = mBottom;
        // Without this the speed would pile up at the stop, and a reversed push would first have
        // to use it up before the panel moved.
        mSlideVelocity = 0.0f;
    }
    if (mSlidePosition <= mBottom - kClosedDepth) {
        mSlidePosition = mBottom - kClosedDepth;
        mSlideVelocity = 0.0f;
    }
    if (bar != nullptr) {
        // Set from the rest position rather than added, so rounding cannot build up over the
        // frames.
        bar->SetPosition3D(mBarRest[0] + qmxmath::Vec3{0.0f, 0.0f, mSlidePosition});
    }
}

// --- drawing ---

void CGamePanel::RenderAtSlide(qmxgame::CGUIBaseObject* part, float alpha, bool setAlpha) {
    if (part == nullptr) {
        return;
    }
    if (setAlpha) {
        part->SetAlpha(alpha);
    }
    // The offset lasts for this one draw, so the part's stored position stays free of the slide.
    // An alpha set above does stay on the part.
    part->AddPositionZ3D(mSlidePosition);
    part->Render();
    part->AddPositionZ3D(-mSlidePosition);
}

int CGamePanel::Render() {
    auto draw = [](auto* part) {
        if (part != nullptr) {
            part->Render();
        }
    };
    if (mMode == GPM_DIALOG) {
        RenderCinemaBars(false);
        draw(mBSkipDialog);
        draw(mLTextDialog);
        return 0;
    }
    const int episodMode = mEpisod != nullptr ? mEpisod->GetMode() : EM_None;
    // The complement of the inventory label's alpha, so one fades in while the other fades out: at
    // a blend of 0.25 the mode's own label has 0.75.
    const float rest = 1.0f - mInventoryBlend;
    RenderAtSlide(mPodlojkaNiz, 1.0f, false);
    if (episodMode == EM_Level) {
        draw(mReturning);
    }
    // The two hidden-object rows are not drawn here but later, by RenderHogLists.
    if (InModes(mMode, {GPM_PUSH, GPM_MINIGAME, GPM_DIALOG2})) {
        RenderStripItems();
    }
    draw(mLeftSide);
    draw(mRightSide);
    const bool hintMode = InModes(mMode, {GPM_PUSH, GPM_HOG, GPM_HPUSH, GPM_HOG2});
    if (hintMode) {
        draw(mHintDis);
    }
    RenderAtSlide(mVerh, 1.0f, false);
    RenderAtSlide(mLInventory, mInventoryBlend, true);
    if (mMode == GPM_HPUSH) {
        RenderAtSlide(mPodlojka, rest, true);
    } else if (InModes(mMode, {GPM_HOG, GPM_MINIGAME, GPM_HOG2})) {
        RenderAtSlide(mPodlojka, 1.0f, true);
    }
    if (mMode == GPM_HOG2) {
        RenderAtSlide(mPodlojka2, 1.0f, false);
    }
    if (mMode == GPM_MINIGAME) {
        RenderAtSlide(mLTextMiniGame, rest, true);
    }
    RenderHogLists();
    if (mEpisod != nullptr && !InModes(episodMode, {EM_DiaryIn, EM_Diary, EM_DiaryOut}) &&
        mDiaryGlowTime <= 0.01f) {
        draw(mBDnevnik);
    }
    if (CurrentUser.MapOpened != 0) {
        draw(mBMap);
    }
    if (mMode == GPM_MINIGAME) {
        draw(mSkipDis);
    }
    RenderRechargeButton();
    if (mMode == GPM_HOG || mMode == GPM_HOG2) {
        RenderAtSlide(mLOstalos, rest, true);
    } else if (mMode == GPM_HPUSH) {
        RenderAtSlide(mLOstalosUse, rest, true);
    } else if (mMode == GPM_MINIGAME) {
        RenderAtSlide(mLTipsMiniGame, rest, true);
    }
    for (qmxgame::CGUIBaseObject* arrow : {mBRight, mBLeft}) {
        if (arrow != nullptr) {
            // The arrows' rest position is that of the open panel, so they move by the distance
            // from it: 0 when open, -90 when closed. The other sliding parts take the whole slide
            // position.
            arrow->AddPositionZ3D(mSlidePosition - mBottom);
            arrow->Render();
            arrow->AddPositionZ3D(mBottom - mSlidePosition);
        }
    }
    RenderDiaryButton();
    draw(mBMenu);
    draw(mBStrategy);
    RenderScrollButton();
    RenderDiaryGlow();
    RenderGlows();
    RenderMovingTexts();
    if (mMode == GPM_DIALOG2 || mBarsTime != 0.0f) {
        RenderCinemaBars(true);
    }
    return 0;
}
