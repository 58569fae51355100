#pragma once
// A place of the chapter walked the player's way by a list of steps: its doors, its close-ups,
// click meshes clicked in order and waits until each walk arrives. A place's own walk lists
// its steps and says what it watches on the way; every click goes to the middle of its click
// mesh wherever the scene shows it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "Regions/BaseRegion.h"
#include "TopTextsRead.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

// The close-up open over the current level, if any.
inline CBaseRegion* OpenCloseUp() {
    auto* level = dynamic_cast<CBaseLevel*>(Logic->Episod->GetCurrentBack());
    return level != nullptr ? level->GetOpenRegion() : nullptr;
}

// The middle of the bounds of the scene's click mesh, in scene units.
inline bool MeshCentre(CBaseBack* back, const std::wstring& name, float& x, float& z) {
    const qmxgame::CTriangleObject3D* mesh = back != nullptr ? back->GetTMesh(name) : nullptr;
    if (mesh == nullptr || mesh->GetWorldTriangles().empty())
        return false;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const qmxmath::Vec3& v : mesh->GetWorldTriangles()) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.z);
        top = std::max(top, v.z);
    }
    x = (left + right) * 0.5f;
    z = (bottom + top) * 0.5f;
    return true;
}

inline bool ClickMesh(CClicker& clicker, CBaseBack* back, const std::wstring& name) {
    float x = 0.0f, z = 0.0f;
    if (!MeshCentre(back, name, x, z))
        return false;
    CScript::MoveToCentred(x, z);
    clicker.ClickHere();
    return true;
}

// A click on the middle of a picture the scene draws, such as a way-out sign: where the player
// sees it, whichever click mesh answers there.
inline bool ClickPicture(CClicker& clicker, CBaseBack* back, const std::wstring& name) {
    const auto* picture = back != nullptr
                              ? dynamic_cast<const qmxgame::CStaticObject3D*>(back->GetObject(name))
                              : nullptr;
    if (picture == nullptr || !picture->IsLoaded())
        return false;
    const qmxmath::Rect2 r = picture->GetRect3D(1);
    CScript::MoveToCentred((r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f);
    clicker.ClickHere();
    return true;
}

// A puzzle's clicks on click meshes, planned at once from what the scene shows, then made one
// a turn, each followed by its turns of waiting.
class CPlannedClicks {
public:
    struct SClick {
        std::wstring mesh;
        int turns;
    };
    void Start(std::vector<SClick> clicks, int wait) {
        mClicks = std::move(clicks);
        mClick = 0;
        mWait = wait;
    }
    // One turn in the current scene; true once every click is made and waited out. A mesh not
    // on screen leaves `missing` as the failure.
    bool Turn(CClicker& clicker, const char*& failure, const char* missing) {
        if (mWait > 0) {
            --mWait;
            return false;
        }
        if (mClick >= mClicks.size())
            return true;
        if (!ClickMesh(clicker, Logic->Episod->GetCurrentBack(), mClicks[mClick].mesh))
            failure = missing;
        mWait = mClicks[mClick].turns;
        ++mClick;
        return false;
    }

private:
    std::vector<SClick> mClicks;
    size_t mClick = 0;
    int mWait = 0;
};

class CPlaceWalk {
public:
    virtual ~CPlaceWalk() = default;

    // Waiting for a mini-game's skip button to recharge: nothing moves that the walk watches.
    bool WaitingForSkip() const {
        return mStep < mSteps.size() && mSteps[mStep].kind == kSkipMiniGame && !mSkipClicked;
    }

    // The tips the player could read on the way, in order.
    std::vector<std::wstring> TipsRead() const {
        std::vector<std::wstring> texts;
        for (const STextRead& r : mWords.read)
            texts.push_back(r.text);
        return texts;
    }
    // The same with the scene each was read in.
    const CTopTextsRead& Words() const { return mWords; }

    // One turn; true once every step is through.
    bool Turn(CClicker& clicker, const char*& failure) {
        Watch();
        mWords.Look();
        if (mStep >= mSteps.size())
            return true;
        const SStep& step = mSteps[mStep];
        ++mTurn;
        switch (step.kind) {
            case kClickLevel:
            case kClickRegion: {
                CBaseBack* back = step.kind == kClickRegion ? static_cast<CBaseBack*>(OpenCloseUp())
                                                            : Logic->Episod->GetCurrentBack();
                if (mTurn == 1 && !ClickMesh(clicker, back, step.name))
                    failure = mNotOnScreen.c_str();
                if (mTurn >= step.turns)
                    Next();
                break;
            }
            case kWaitIdle:
                if (IdleIn(step.name) && OpenCloseUp() == nullptr && mTurn > 10)
                    Next();
                else if (mTurn == 1200)
                    failure = mNeverArrived.c_str();
                break;
            case kWaitOpen:
                if (OpenCloseUp() != nullptr && OpenCloseUp()->GetWindowScale() >= 1.0f &&
                    mTurn > 40)
                    Next();
                else if (mTurn == 600)
                    failure = mNeverOpened.c_str();
                break;
            case kWaitClosed:
                if (OpenCloseUp() == nullptr && IdleIn(mPlace))
                    Next();
                else if (mTurn == 1200)
                    failure = mNeverClosed.c_str();
                break;
            case kCheckDone:
                CheckDone();
                Next();
                break;
            case kHearWords:
                // What the place says on arrival is read before the player goes on.
                if (mTurn > 30 && mWords.Heard())
                    Next();
                else if (mTurn == 3600)
                    failure = mNeverQuiet.c_str();
                break;
            case kSkipMiniGame: {
                // The panel's skip button shows once it has recharged; the mini-game's scene
                // goes once it is skipped.
                CBaseBack* back = Logic->Episod->GetCurrentBack();
                const bool on = back != nullptr && back->GetName() == step.name;
                qmxgame::CGUIBaseObject* skip =
                    GamePanel != nullptr ? GamePanel->GetChild(L"BSkip") : nullptr;
                if (skip != nullptr && skip->GetVisible() != 0 && !clicker.Busy() && on &&
                    !mSkipClicked) {
                    clicker.Click(*skip);
                    mSkipClicked = true;
                }
                if (mSkipClicked && !on)
                    Next();
                else if (mTurn == 6000)
                    failure = mNeverSkipped.c_str();
                break;
            }
            default:
                PlaceStep(step, clicker, failure);
                break;
        }
        return false;
    }

protected:
    // `place` is the place's scene file; `what` names it in failures ("the customs house").
    CPlaceWalk(std::wstring place, const std::string& what)
        : mPlace(std::move(place)),
          mNotOnScreen("a click mesh of " + what + " was not on screen"),
          mNeverArrived("a walk in " + what + " never arrived"),
          mNeverOpened("a close-up of " + what + " never opened"),
          mNeverClosed("a close-up of " + what + " never closed, its puzzle undone"),
          mNeverSkipped("a mini-game of " + what + " was never skipped"),
          mNeverQuiet("the panel's words in " + what + " never ended") {}

    enum EKind : int {
        kClickLevel,
        kClickRegion,
        kWaitIdle,
        kWaitOpen,
        kWaitClosed,
        kCheckDone,
        kSkipMiniGame,  // the panel's skip button once it is ready, in the named scene
        kHearWords,     // until what the panel says on arrival has been read
        kPlaceSteps
    };
    struct SStep {
        int kind;
        std::wstring name;
        int turns;
    };

    void Add(int kind, const std::wstring& name, int turns = 0) {
        mSteps.push_back({kind, name, turns});
    }
    // Through a door (a click mesh of the scene) into the scene `to`.
    void Level(const std::wstring& door, const std::wstring& to) {
        Add(kClickLevel, door, 3);
        Add(kWaitIdle, to);
    }
    // Back in `place` from one of its puzzles, its closing words read.
    void BackIn(const std::wstring& place) {
        Add(kWaitIdle, place);
        Add(kHearWords, place);
    }
    void CloseUp(const std::wstring& opener) {
        Add(kClickLevel, opener, 3);
        Add(kWaitOpen, L"");
    }
    void Next() {
        ++mStep;
        mTurn = 0;
        mSkipClicked = false;
    }
    int StepTurn() const { return mTurn; }
    const std::wstring& Place() const { return mPlace; }

    // What the place looks at each turn, and records once its work is done.
    virtual void Watch() {}
    virtual void CheckDone() = 0;
    // A step of a kind of the place's own (from kPlaceSteps on), one turn of it.
    virtual void PlaceStep(const SStep&, CClicker&, const char*&) {}

private:
    std::wstring mPlace;
    std::string mNotOnScreen;
    std::string mNeverArrived;
    std::string mNeverOpened;
    std::string mNeverClosed;
    std::string mNeverSkipped;
    std::string mNeverQuiet;
    std::vector<SStep> mSteps;
    size_t mStep = 0;
    int mTurn = 0;
    bool mSkipClicked = false;
    CTopTextsRead mWords;
};

}  // namespace e2e
