#pragma once
// The first scenes of the main chapter played the player's way, lesson by lesson: the
// difficulty window answered, then on the ferry landing, in its luggage, in the harbour office,
// its counter's search, its back room and its chart, each box waited for and the one thing it
// points at clicked (a scene's object, the panel's hint, diary or map button, an item taken from
// the panel's strip or row), out through the office's street door onto the wharf. With tutorial
// hints off the same clicks go without waiting for boxes, and the buttons' lessons are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Interface/PredmetMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "TopTextsRead.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

inline bool IsTutorialScene(const std::wstring& name) {
    for (const wchar_t* scene :
         {L"Back_1.xml", L"Back_2.xml", L"Back_2_Hog.xml", L"Back_10_Hog.xml"})
        if (name == scene)
            return true;
    return false;
}

// What moves the pointer and clicks for the walk: points of the game's 2D space (top left,
// y down); a click presses on the next turn and releases on the one after.
class ITutorialHands {
public:
    virtual ~ITutorialHands() = default;
    virtual void MoveTo(float x, float y) = 0;
    virtual void ClickHere() = 0;
    // The left button pressed, or let go, in this turn.
    virtual void Press() = 0;
    virtual void Release() = 0;
};

class CTutorialWalk {
public:
    struct SPoint {
        float x, y;
    };
    // What a step does once its scene and box are there.
    enum EAct {
        kPoint,        // a click on the scene
        kPanelButton,  // the panel slid up, one of its buttons clicked
        kDiaryClose,   // the diary open: its close button
        kPopUp,        // the found item's pop-up taken
        kStripItem,    // an item of the panel's strip onto the cursor
        kRowItem,      // an item of the panel's hidden-object row onto the cursor
        kRedLine,      // a click after the red box's first second
        kMapClose,     // the map open: its first hint clicked away, then its close button
        kBoxOk,        // the box closed by its OK
        kLeave,        // a click on a way out, then the next scene entered
    };
    struct SStep {
        const wchar_t* scene;
        bool region;         // the scene is the current level's open close-up
        const wchar_t* box;  // the box waited for; none: the scene idle
        EAct act;
        SPoint at;
        const wchar_t* name;  // the panel's button or item
        bool lessonOnly;      // left out with tutorial hints off
    };

    // One turn. True once the player stands on the scene after the first ones (at once for a
    // story that does not start with them).
    bool Turn(CBaseEpisod& episod, ITutorialHands& hands) {
        CBaseBack* back = episod.GetCurrentBack();
        if (back != nullptr && !IsTutorialScene(back->GetName()) && episod.Mode == EM_Level)
            return true;
        if (SelectDifficultyMenu != nullptr && SelectDifficultyMenu->GetVisible() != 0) {
            // The difficulty window, once it has opened: casual.
            if (!SelectDifficultyMenu->GetFrame().IsAnimating() && ++mDifficultyTurns == 20) {
                ClickOn(hands, *SelectDifficultyMenu->GetChild(L"BCasual"));
                difficultyAsked = true;
            }
            return false;
        }
        if (++mStepTurns > 1500) {
            if (!failed)
                ADD_FAILURE() << "the first scenes stuck at step " << mStep << ": "
                              << Describe(episod);
            failed = true;
            return false;
        }
        if (mStep >= std::size(kSteps))
            return false;
        const SStep& step =
            lanternUnderItsBox && mStep == kLanternLesson ? kLanternUnderItsBox : kSteps[mStep];
        const bool hints = CurrentUser.CasualHints != 0;
        if (stopAtRedBox && step.act == kRedLine) {
            // The script takes over from the red box's lesson.
            mStepTurns = 0;
            return false;
        }
        WatchTheLandingHint(episod);
        WatchTheDiaryOpening(episod);
        words.Look();
        if ((step.lessonOnly && !hints) ||
            (!withChart && mStep >= kChartFirst && mStep < kChartFirst + kChartSteps)) {
            Next();
            return false;
        }
        if (mPhase == 0) {
            if (!Ready(episod, step, hints))
                return false;
            // An eager player answers the pop-up as soon as it shows.
            if (++mReadyTurns < 20 && !(popUpAtOnce && step.act == kPopUp))
                return false;
            if (mReadyTurns == 20 && step.box != nullptr && hints)
                ++boxesSeen;
        }
        Act(episod, hands, step);
        return false;
    }
    // The step under way; it moves on as the player does.
    size_t Step() const { return mStep; }

    // The back room's chart and its map lesson: optional, and the first opening of the map
    // explains the map once, so a walk that goes on to the map leaves it out.
    bool withChart = false;
    // The landing's hint pressed as soon as the hint's box is gone, without waiting for the
    // scene to settle (the luggage close-up may still be closing).
    bool hintAtOnce = false;
    // The key's find pressed and held until its pop-up has grown, then let go; the pop-up
    // then clicked as soon as it shows, a click more each second it stays.
    bool findHeld = false;
    bool popUpAtOnce = false;
    // The walk stops at the counter's red box and leaves the rest to the script.
    bool stopAtRedBox = false;
    // The panel's top texts read on the way, with their scenes.
    CTopTextsRead words;
    // The pop-up still up once the held press of the find was let go.
    bool popUpOutlivedTheFindsPress = false;
    // The first click on the pop-up was made while it grew; the clicks it took to close.
    bool popUpClickedGrowing = false;
    int popUpClicks = 0;
    // The landing's lantern pressed while its lesson's box still points at it, as the box
    // asks, in place of the box's OK.
    bool lanternUnderItsBox = false;
    bool difficultyAsked = false;
    // The diary opened by its lesson showed a note: the lesson says it holds what was learnt.
    bool diaryNoteShown = false;
    // The diary seen opening over the luggage close-up, and the close-up's cross drawn beside it
    // in one of those frames.
    bool diaryOpeningSeen = false;
    bool crossBesideOpeningDiary = false;
    // Draws are read on the headless device only.
    bool drawsReadable = true;
    bool failed = false;
    int boxesSeen = 0;
    // The landing's hint, pressed with only the gate left: where its sparkle flew, and where
    // the gate's way stood.
    bool landingHintFlew = false;
    qmxmath::Vec3 landingHintTarget;
    qmxmath::Vec3 landingGate{1e9f, 0.0f, 1e9f};

private:
    static constexpr SStep kSteps[] = {
        {L"Back_1.xml", false, L"HintDialog_Tutorial", kPoint, {450, 505}, nullptr, false},
        {L"Back_1.xml", false, L"HintDoor", kPoint, {720, 600}, nullptr, false},
        {L"Back_1.xml", false, L"HintRegion", kPoint, {740, 610}, nullptr, false},
        {L"Back_1_reg_1.xml", true, L"HintKlik", kPoint, {520, 230}, nullptr, false},
        {L"Back_1_reg_1.xml", true, L"HintDnevnik", kPanelButton, {}, L"BDnevnik", true},
        {L"Back_1_reg_1.xml", true, nullptr, kDiaryClose, {}, nullptr, true},
        {L"Back_1_reg_1.xml", true, L"HintFind", kPoint, {520, 225}, nullptr, false},
        {L"Back_1_reg_1.xml", true, nullptr, kPopUp, {}, nullptr, false},
        {L"Back_1_reg_1.xml", true, L"HintKeyPanel", kStripItem, {}, L"B1KluchChemodana", false},
        {L"Back_1_reg_1.xml", true, L"HintKeyPush", kPoint, {570, 440}, nullptr, false},
        // The hint's box closed by its OK, as most players do, then the hint pressed.
        {L"Back_1.xml", false, L"HintHint", kBoxOk, {}, nullptr, true},
        {L"Back_1.xml", false, nullptr, kPanelButton, {}, L"BHint", true},
        {L"Back_1.xml", false, nullptr, kLeave, {720, 440}, nullptr, false},
        {L"Back_2.xml", false, L"HintHogScene", kLeave, {560, 480}, nullptr, false},
        {L"Back_2_Hog.xml", false, L"HintHogSpisok", kPoint, {380, 214}, nullptr, false},
        {L"Back_2_Hog.xml", false, L"HintRed", kRedLine, {640, 120}, nullptr, true},
        {L"Back_2_Hog.xml", false, L"HintNoj", kPoint, {394, 396}, nullptr, false},
        {L"Back_2_Hog.xml", false, L"HintNojPush", kPoint, {980, 640}, nullptr, false},
        {L"Back_2_Hog.xml", false, nullptr, kPoint, {732, 348}, nullptr, false},
        {L"Back_2_Hog.xml", false, nullptr, kPoint, {210, 600}, nullptr, false},
        {L"Back_2_Hog.xml", false, nullptr, kPoint, {852, 212}, nullptr, false},
        {L"Back_2_Hog.xml", false, nullptr, kLeave, {988, 624}, nullptr, false},
        {L"Back_2.xml", false, nullptr, kLeave, {1010, 390}, nullptr, false},
        {L"Back_10_Hog.xml", false, L"HintPredmPanel", kRowItem, {}, L"H10Girka", false},
        {L"Back_10_Hog.xml", false, L"HintPredmPush", kPoint, {310, 400}, nullptr, false},
        // The chart's map lesson, for a walk that takes it.
        {L"Back_10_Hog.xml", false, nullptr, kPoint, {920, 290}, nullptr, true},
        {L"Back_2_1_reg_2.xml", true, L"HintMap", kPanelButton, {}, L"BMap", true},
        {L"Back_2_1_reg_2.xml", true, nullptr, kMapClose, {}, nullptr, true},
        {L"Back_10_Hog.xml", false, nullptr, kLeave, {180, 470}, nullptr, false},
        {L"Back_2.xml", false, nullptr, kLeave, {170, 390}, nullptr, false},
    };

    // Where the walk stands, for a stuck step's report.
    static std::string Describe(CBaseEpisod& episod) {
        std::string text = "episode mode " + std::to_string(episod.Mode);
        CBaseBack* back = episod.GetCurrentBack();
        if (back == nullptr)
            return text + ", no scene";
        auto scene = [&](CBaseBack& s) {
            std::string modes;
            for (int32_t mode : s.GetModes())
                modes += std::to_string(mode) + " ";
            return qmxcore::ToUtf8(s.GetName()) + " modes [" + modes + "] hint " +
                   qmxcore::ToUtf8(s.GetHintName());
        };
        text += ", " + scene(*back);
        if (auto* level = dynamic_cast<CBaseLevel*>(back); level && level->GetOpenRegion())
            text += ", region " + scene(*level->GetOpenRegion());
        text += ", strip [";
        for (int i = 0; i < GamePanel->GetInventoryCount(); ++i)
            text += qmxcore::ToUtf8(GamePanel->GetInventoryItem(i).name) + " ";
        text += "], cursor " + qmxcore::ToUtf8(GamePanel->GetCursorItemName()) + ", row [";
        for (int i = 0; i < GamePanel->GetHogItemCount(); ++i)
            text += qmxcore::ToUtf8(GamePanel->GetHogItem(i).name) + " ";
        return text + "], casual hints " + std::to_string(CurrentUser.CasualHints);
    }

    // The lantern's lesson, and the lantern pressed with its box up in place of its OK and the
    // press after it.
    static constexpr size_t kLanternLesson = 10;
    static constexpr SStep kLanternUnderItsBox{L"Back_1.xml", false, L"HintHint", kPanelButton, {},
                                               L"BHint",      true};

    static constexpr size_t kChartFirst = 25;
    static constexpr size_t kOfficeAfterCounter = 22;
    static constexpr size_t kLandingLeave = 12;

    void WatchTheLandingHint(CBaseEpisod& episod) {
        if (mStep != kLandingLeave || landingHintFlew || GamePanel->GetHintFlight(0).active == 0)
            return;
        landingHintFlew = true;
        landingHintTarget = GamePanel->GetHintFlight(0).target;
        if (CBaseBack* back = episod.GetCurrentBack())
            if (const qmxgame::CTriangleObject3D* gate = back->GetTMesh(L"TPO_B1Gate"))
                landingGate = gate->GetPosition3D();
    }

    static constexpr size_t kChartSteps = 3;

    // While the diary opens over the close-up, each frame's draws are read for the close-up's
    // cross.
    void WatchTheDiaryOpening(CBaseEpisod& episod) {
        auto* device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        auto* level = dynamic_cast<CBaseLevel*>(episod.GetCurrentBack());
        const bool opening =
            episod.Mode == EM_DiaryIn && level != nullptr && level->GetOpenRegion() != nullptr;
        if (device == nullptr) {
            drawsReadable = false;
            return;
        }
        if (!opening) {
            if (mRecordingDiary)
                device->SetRecording(false);
            mRecordingDiary = false;
            return;
        }
        if (mRecordingDiary) {
            diaryOpeningSeen = true;
            for (const qmxnull::SDrawRecord& draw : device->GetDraws())
                if (draw.texture.find(L"region_close") != std::wstring::npos)
                    crossBesideOpeningDiary = true;
        }
        device->SetRecording(true);
        device->ClearDraws();
        mRecordingDiary = true;
    }

    void Next() {
        mStep += lanternUnderItsBox && mStep == kLanternLesson ? 2 : 1;
        mPhase = 0;
        mPhaseTurns = 0;
        mReadyTurns = 0;
        mStepTurns = 0;
    }

    // The step's scene on screen and its box up (or, without one, nothing going on there).
    bool Ready(CBaseEpisod& episod, const SStep& step, bool hints) const {
        CBaseBack* back = episod.GetCurrentBack();
        if (back == nullptr)
            return false;
        CBaseBack* scene = back;
        if (step.region) {
            auto* level = dynamic_cast<CBaseLevel*>(back);
            CBaseRegion* region = level != nullptr ? level->GetOpenRegion() : nullptr;
            if (region == nullptr || region->GetAnimationState() != 0)
                return false;
            scene = region;
        }
        if (scene->GetName() != step.scene)
            return false;
        if (step.act == kDiaryClose)
            return episod.Mode == EM_Diary;
        if (step.act == kMapClose)
            return episod.Mode == EM_Map;
        if (step.act == kPopUp)
            return true;
        if (episod.Mode != EM_Level)
            return false;
        // Back in the office from its counter, its closing words are read first.
        if (mStep == kOfficeAfterCounter && !words.Heard())
            return false;
        if (step.box != nullptr && hints)
            return scene->IsHintWindowMode() && scene->GetHintName() == step.box;
        if (hintAtOnce && step.act == kPanelButton && std::wstring(step.name) == L"BHint")
            return !scene->IsHintWindowMode();
        return !scene->IsHintWindowMode() &&
               (step.region || back->GetModes().empty() ||
                (back->GetModes().size() == 1 && back->GetModes().front() == 4));
    }

    void Act(CBaseEpisod& episod, ITutorialHands& hands, const SStep& step) {
        ++mPhaseTurns;
        switch (step.act) {
            case kPoint:
                if (findHeld && step.box != nullptr && std::wstring(step.box) == L"HintFind") {
                    HoldTheFind(hands, step);
                    break;
                }
                ClickAt(hands, step.at);
                Next();
                break;
            case kLeave:
                if (mPhase == 0) {
                    ClickAt(hands, step.at);
                    mPhase = 1;
                } else if (episod.GetCurrentBack() != nullptr &&
                           episod.GetCurrentBack()->GetName() != step.scene) {
                    Next();
                }
                break;
            case kPanelButton:
                if (mPhase == 0) {
                    MoveBelow(hands, step.name);
                    mPhase = 1;
                } else if (mPhaseTurns == 60) {
                    ClickOn(hands, *GamePanel->GetChild(step.name));
                    Next();
                }
                break;
            case kDiaryClose:
                if (mPhaseTurns == 20) {
                    diaryNoteShown = Dnevnik->GetNote() != nullptr;
                    ClickOn(hands, *Dnevnik->GetChild(L"BClose"));
                    Next();
                }
                break;
            case kPopUp:
                if (popUpAtOnce) {
                    AnswerThePopUpAtOnce(hands);
                    break;
                }
                // The pop-up takes a click once it has opened; then the item flies to the strip.
                if (mPhaseTurns == 60)
                    hands.ClickHere();
                if (mPhaseTurns == 120)
                    Next();
                break;
            case kStripItem:
            case kRowItem:
                if (mPhase == 0) {
                    if (const SPanelItem* item = PanelItem(step.act, step.name)) {
                        MoveCentred(hands, item->slot.x, -470.0f);
                        mPhase = 1;
                    }
                } else if (mPhaseTurns == 60) {
                    if (const SPanelItem* item = PanelItem(step.act, step.name)) {
                        MoveCentred(hands, item->slot.x,
                                    item->slot.z + GamePanel->GetSlidePosition());
                        hands.ClickHere();
                    }
                    Next();
                }
                break;
            case kRedLine:
                // A second and a half: the first second's clicks would be lost.
                if (mPhaseTurns == 90) {
                    ClickAt(hands, step.at);
                    Next();
                }
                break;
            case kBoxOk:
                // Once the box has faded in and takes its buttons; done when it is gone.
                if (!episod.GetCurrentBack()->IsHintWindowMode()) {
                    Next();
                } else if (mPhaseTurns % 30 == 0 && HintMenu->GetQueue().size() == 1 &&
                           HintMenu->GetQueue().front().State == 1) {
                    ClickOn(hands, *HintMenu->GetMessageBox()->GetChild(L"BOk"));
                    mPhase = 1;
                }
                break;
            case kMapClose:
                // The first map explains itself: a click on its empty sea, then its close button.
                if (HintMenu->IsShown() != 0) {
                    if (mPhaseTurns % 30 == 0)
                        ClickAt(hands, {900.0f, 650.0f});
                } else if (mPhaseTurns > 60) {
                    ClickOn(hands, *Map->GetChild(L"BClose"));
                    Next();
                }
                break;
        }
    }

    // The key's pop-up, opened by the find in progress.
    static const CPredmetMenu* KeysPopUp() {
        const CPredmetMenu* popUp = GamePanel->GetPredmetMenu();
        return popUp != nullptr && popUp->GetPredmetName() == L"B1KluchChemodana" &&
                       (popUp->GetState() == CPredmetMenu::kOpening ||
                        popUp->GetState() == CPredmetMenu::kShown)
                   ? popUp
                   : nullptr;
    }
    // The find pressed on the key and held: let go ten turns after its pop-up has grown, and
    // ten turns later the pop-up must still be there.
    void HoldTheFind(ITutorialHands& hands, const SStep& step) {
        const CPredmetMenu* popUp = KeysPopUp();
        if (mPhase == 0) {
            MoveCentred(hands, step.at.x - 640.0f, 480.0f - step.at.y);
            hands.Press();
            mPhase = 1;
            mPhaseTurns = 0;
        } else if (mPhase == 1) {
            if (popUp != nullptr && popUp->GetState() == CPredmetMenu::kShown) {
                if (++mHeldTurns == 10) {
                    hands.Release();
                    mPhase = 2;
                    mPhaseTurns = 0;
                }
            }
        } else if (mPhaseTurns == 10) {
            popUpOutlivedTheFindsPress =
                popUp != nullptr && popUp->GetState() == CPredmetMenu::kShown;
            Next();
        }
    }
    // A click on the pop-up's OK as soon as it shows, another each second it stays.
    void AnswerThePopUpAtOnce(ITutorialHands& hands) {
        const CPredmetMenu* popUp = KeysPopUp();
        if (popUp == nullptr) {
            if (mPhase == 1)
                Next();
            return;
        }
        if (mPhase == 0 || mPhaseTurns % 60 == 0) {
            if (mPhase == 0)
                popUpClickedGrowing = popUp->GetState() == CPredmetMenu::kOpening;
            ClickOn(hands, *popUp->GetChild(L"BOk"));
            ++popUpClicks;
            mPhase = 1;
            mPhaseTurns = 0;
        }
    }

    // A point of the interface's space (x right, z up from the screen's centre).
    static void MoveCentred(ITutorialHands& hands, float x, float z) {
        hands.MoveTo(x + mRenderSys->Get2DWidth() * 0.5f, mRenderSys->Get2DHeight() * 0.5f - z);
    }
    // A point of the scene's 1280 x 960 picture, which stands centred in the 2D space.
    static void ClickAt(ITutorialHands& hands, SPoint at) {
        MoveCentred(hands, at.x - 640.0f, 480.0f - at.y);
        hands.ClickHere();
    }
    static void ClickOn(ITutorialHands& hands, const qmxgame::CGUIBaseObject& control) {
        const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
        MoveCentred(hands, (r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f);
        hands.ClickHere();
    }
    // Down to the panel's edge below one of its buttons: the panel slides up with it.
    static void MoveBelow(ITutorialHands& hands, const wchar_t* button) {
        const qmxmath::Rect2 r = GamePanel->GetChild(button)->GetRectRender2D(1, 1);
        MoveCentred(hands, (r.x0 + r.x1) * 0.5f, -470.0f);
    }
    static const SPanelItem* PanelItem(EAct act, const wchar_t* name) {
        if (act == kStripItem) {
            for (int i = 0; i < GamePanel->GetInventoryCount(); ++i)
                if (GamePanel->GetInventoryItem(i).name == name)
                    return &GamePanel->GetInventoryItem(i);
            return nullptr;
        }
        for (int i = 0; i < GamePanel->GetHogItemCount(); ++i)
            if (GamePanel->GetHogItem(i).name == name)
                return &GamePanel->GetHogItem(i);
        return nullptr;
    }

    size_t mStep = 0;
    int mPhase = 0;
    int mPhaseTurns = 0;
    int mReadyTurns = 0;
    int mStepTurns = 0;
    int mDifficultyTurns = 0;
    int mHeldTurns = 0;
    bool mRecordingDiary = false;
};

}  // namespace e2e
