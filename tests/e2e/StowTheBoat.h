#pragma once
// The boathouse's work played the player's way, for a chapter script that passes by: from the
// wharf through the boathouse's door, each thing of the panel's row taken onto the cursor and
// put on its place, the coins' pop-up clicked away, and back out to the wharf (or, asked to
// stay, still in the boathouse).
#include <string>

#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "PlayerScript.h"

namespace e2e {

class CStowTheBoat {
public:
    explicit CStowTheBoat(bool stay = false) : mStay(stay) {}

    // One turn; true once the player is back on the wharf (or still in the boathouse, asked to
    // stay) with the boathouse's work done.
    bool Turn(CClicker& clicker, const char*& failure) {
        ++mTurn;
        switch (mStep) {
            case kToBoathouse:
                if (mTurn == 1) {
                    ClickAt(clicker, {223.0f, 625.0f});
                } else if (IdleIn(L"Back_Boathouse.xml")) {
                    Next(kSlide);
                } else if (mTurn == 1200) {
                    failure = "the boathouse never opened";
                }
                break;
            case kSlide:
                if (mItem == 3) {
                    Next(kReward);
                } else if (mTurn == 1) {
                    if (const SPanelItem* item = RowItem(kItems[mItem])) {
                        // Down to the panel's edge: the row slides up.
                        CScript::MoveToCentred(item->slot.x, -470.0f);
                    }
                } else if (mTurn == 60) {
                    if (const SPanelItem* item = RowItem(kItems[mItem])) {
                        CScript::MoveToCentred(item->slot.x,
                                               item->slot.z + GamePanel->GetSlidePosition());
                        clicker.ClickHere();
                    }
                } else if (mTurn == 70) {
                    ClickAt(clicker, kPlaces[mItem]);
                } else if (mTurn == 100) {
                    ++mItem;
                    Next(kSlide);
                }
                break;
            case kReward:
                if (GamePanel->GetPredmetMenu()->GetVisible() &&
                    GamePanel->GetPredmetMenu()->GetState() == CPredmetMenu::kShown && !mTaken) {
                    mTaken = true;
                    CScript::MoveToDesign(640.0f, 480.0f);
                    clicker.ClickHere();
                } else if (mTaken && IdleIn(L"Back_Boathouse.xml")) {
                    if (mStay)
                        return true;
                    ClickAt(clicker, {1082.0f, 200.0f});
                    Next(kOut);
                } else if (mTurn == 600) {
                    failure = "the boathouse's reward never came";
                }
                break;
            case kOut:
                if (IdleIn(L"Back_Wharf.xml"))
                    return true;
                if (mTurn == 1200)
                    failure = "the boathouse's door never led back to the wharf";
                break;
        }
        return false;
    }

private:
    enum EStep { kToBoathouse, kSlide, kReward, kOut };
    static constexpr const wchar_t* kItems[] = {L"oar", L"boat_hook", L"bailer"};
    static constexpr SDesignPoint kPlaces[] = {
        {240.0f, 320.0f}, {630.0f, 260.0f}, {920.0f, 520.0f}};

    void Next(EStep step) {
        mStep = step;
        mTurn = 0;
    }
    static const SPanelItem* RowItem(const std::wstring& name) {
        for (int i = 0; i < GamePanel->GetHogItemCount(); ++i)
            if (GamePanel->GetHogItem(i).name == name)
                return &GamePanel->GetHogItem(i);
        return nullptr;
    }

    bool mStay;
    EStep mStep = kToBoathouse;
    int mTurn = 0;
    int mItem = 0;
    bool mTaken = false;
};

}  // namespace e2e
