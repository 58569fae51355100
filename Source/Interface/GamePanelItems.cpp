// The panel's inventory strip: items arriving, resting, scrolling, being used up and taken
// onto the cursor.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "GamePanelSound.h"
#include "Interface/GamePanel.h"
#include "Interface/PanelItemModel.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/MouseCursor.h"
#include "qmxmath/MathConstants.h"

extern SUserInfo CurrentUser;

namespace {

using qmxmath::kPi;
// Slots shown at once. RenderStripItems places its right edge 6 slot steps from the first slot,
// which is this count less one, so the two must change together.
constexpr int kVisible = 7;
// Target x follows the slot at this speed (units per second).
constexpr float kGlideSpeed = 500.0f;

// Height y is left out, since the panel's layout runs along x and z.
float FlightDistanceXZ(const qmxmath::Vec3& a, const qmxmath::Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// The event value is a set of bits, so the click is masked out instead of compared. A missing
// button counts as not clicked.
bool Clicked(const qmxgame::CGUIBaseObject* button) {
    return button != nullptr && (button->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0;
}

}  // namespace

// The result points into Logic's own table, so the caller must not delete it or keep it past the
// entry's life. Null means either that there is no Logic or that the name is unknown.
const SPredmetInfo* CGamePanel::FindPushPredmet(const std::wstring& name) {
    if (Logic == nullptr) {
        return nullptr;
    }
    const auto found = Logic->PushPredmets.find(name);
    return found != Logic->PushPredmets.end() ? &found->second : nullptr;
}

// The new model belongs to whoever stores it; FillRowItem puts it in a row record, which gives it
// up through DropModels. The entry passes only a raw pointer and stays the owner of its own Model.
qmxgame::CStaticObject3D* CGamePanel::MakeItemModel(const SPredmetInfo& entry) {
    auto* model = new CPanelItemModel(mGameCore);
    model->TakeMesh(entry.Model.get());
    return model;
}

// Without a game core or input system every button reads as not in the asked state. PointAtRow
// uses button 0 as the left one and 1 as the right one.
bool CGamePanel::IsButtonState(int button, int state) const {
    const qmxcore::CInputSystem* input =
        mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
    return input != nullptr && input->IsButton(button, state);
}

// Looks the name up like FindPushPredmet but logs a miss. The caller still has to stop on null, as
// AddItem does before it touches a record.
const SPredmetInfo* CGamePanel::FindRowItemInfo(const std::wstring& name) const {
    const SPredmetInfo* entry = FindPushPredmet(name);
    if (entry == nullptr) {
        LogError(__LINE__, L"AddSimpleObject. No find predmet for logic %s", name.c_str());
    }
    return entry;
}

// Row records are reused, so whatever the last item left behind is reset here. State, slot, start,
// target and position are not touched: the caller must set them afterwards.
void CGamePanel::FillRowItem(SPanelItem& item, const std::wstring& name,
                             const SPredmetInfo& entry) {
    // A row emptied under the cursor hands its records to new items: the cursor lets go of
    // the model about to be deleted.
    if (mCursorModel != nullptr &&
        (mCursorModel == item.model || mCursorModel == item.smallModel)) {
        ClearCursorItem();
    }
    item.DropModels();
    item.time = 0.0f;
    item.glow = 0.0f;
    item.hovered = 0;
    item.name = name;
    item.panelText = entry.TextPanel;
    item.model = MakeItemModel(entry);
}

// Takes the first free record past mInventoryCount, fills it and places it in the row. A full row,
// a name already in the row or an unknown name leaves the strip as it was.
void CGamePanel::AddItem(const std::wstring& item, const std::wstring& source, int flag1,
                         int flag2) {
    Record(L"AddItem " + item + L" " + source + L" " + std::to_wstring(flag1) + L" " +
           std::to_wstring(flag2));
    if (mInventoryCount >= kRowSize) {
        LogError(__LINE__, L"%s", L"Too many items");
        return;
    }
    for (int i = 0; i < mInventoryCount; ++i) {
        if (mInventory[i]->name == item) {
            return;
        }
    }
    const SPredmetInfo* entry = FindRowItemInfo(item);
    if (entry == nullptr) {
        return;
    }
    const int index = mInventoryCount;
    SPanelItem& added = *mInventory[index];
    FillRowItem(added, item, *entry);
    // The count goes up before the scroll below, because ScrollInventory rewrites slots only for
    // counted items. For the eighth item (index 7) it scrolls to 1, and the new slot lies 6 steps
    // from the first.
    ++mInventoryCount;
    added.slot = mFirstSlot + qmxmath::Vec3{(index - mFirstVisible) * mSlotStep, 0.0f, 0.0f};
    if (mInventoryCount > kVisible) {
        // The new item becomes the last visible one.
        ScrollInventory(mInventoryCount - kVisible);
    }
    // Copied only now, after a possible scroll has settled the slot.
    added.start = added.target = added.position = added.slot;
    // States of a row item: 0 flies to its slot, 1 rests, 2 sinks away, 3 waits for UpdateItems to
    // drop it, 4 is carried by the cursor.
    added.state = 1;
    // An item from the menu starts at the menu's position and flies in; the target set above stays
    // its slot. Items from other sources appear at rest.
    if (source == L"p_menu" && mPredmetMenu != nullptr) {
        added.start = mPredmetMenu->GetPredmetPosition();
        added.state = 0;
    }
    added.position = added.start;
}

// Takes the item out of the player's record at once, but on the strip only marks it. The record
// stays counted until UpdateItems has played the sinking and removed it.
void CGamePanel::RemoveItem(const std::wstring& item) {
    CurrentUser.RemoveInventoryItem(item);
    if (!mCursorItemName.empty() && mCursorItemName == item) {
        ReturnCursorItem(2);
    }
    for (int i = 0; i < mInventoryCount; ++i) {
        if (mInventory[i]->name == item) {
            // Written after the cursor has given the item back, so state 2 is what the item ends
            // with. The time restarts because UpdateItems measures the sinking from zero.
            mInventory[i]->state = 2;
            mInventory[i]->time = 0.0f;
        }
    }
    RemoveHogItems(item);
}

// Moves only the slots. Resting items are not shifted here: GlideToSlot brings each target over
// during the next updates, which makes the scroll visible. The first index is taken as given, so
// callers must keep it in range.
void CGamePanel::ScrollInventory(int first) {
    Record(L"ScrollInventory " + std::to_wstring(first));
    mFirstVisible = first;
    for (int i = 0; i < mInventoryCount; ++i) {
        mInventory[i]->slot = mFirstSlot + qmxmath::Vec3{(i - first) * mSlotStep, 0.0f, 0.0f};
    }
}

// Searches the inventory first, then the two hog rows, and adds mBottom to z. An inventory item
// answers with its slot, where it will come to rest, even while it is still gliding. An unknown
// name gives a point with only mBottom set.
qmxmath::Vec3 CGamePanel::GetItemPosition(const std::wstring& name, bool scrollIntoView) {
    for (int i = 0; i < mInventoryCount; ++i) {
        if (mInventory[i]->name != name) {
            continue;
        }
        if (scrollIntoView) {
            // Scrolls by the least amount needed: an item on the left becomes the first visible
            // one, an item on the right the last. With 7 visible from 0, item 9 scrolls the row to
            // 3.
            if (i < mFirstVisible) {
                ScrollInventory(i);
            } else if (i > mFirstVisible + kVisible - 1) {
                ScrollInventory(i - (kVisible - 1));
            }
        }
        return mInventory[i]->slot + qmxmath::Vec3{0.0f, 0.0f, mBottom};
    }
    for (const auto* row : {&mHogItems, &mHog2Items}) {
        const int count = row == &mHogItems ? mHogItemCount : mHog2ItemCount;
        for (int i = 0; i < count; ++i) {
            if ((*row)[i]->name == name) {
                return (*row)[i]->target + qmxmath::Vec3{0.0f, 0.0f, mBottom};
            }
        }
    }
    return {0.0f, 0.0f, mBottom};
}

// Flight lasts one second, with item.time as its progress. The target may move meanwhile, since
// UpdateItems also glides it; the path is worked out anew from start and target each frame, so the
// item still lands on it.
void CGamePanel::FlyItem(SPanelItem& item, float dt) {
    item.time += dt;
    if (item.time < 1.0f) {
        // Eases in and out: a quarter of the time gives p of about 0.15, half the time gives 0.5.
        const float p = (1.0f - std::cos(kPi * item.time)) / 2.0f;
        item.position = item.start * (1.0f - p) + item.target * p;
        // An arc that rises above the straight line.
        item.position.z +=
            (1.0f - p) * p * 4.0f * FlightDistanceXZ(item.start, item.target) * 0.35f;
    } else {
        item.position = item.target;
        item.state = 1;
        PlayPanelSound(mGameCore, L"I_Popadanie_obekta");
    }
}

// At a dt of 0.02 the step is 10 units: a gap of 300 closes by 10, a gap of 6 is closed outright.
// The snap keeps the target from swinging around the slot.
void CGamePanel::GlideToSlot(SPanelItem& item, float dt) {
    const float step = kGlideSpeed * dt;
    const float delta = item.slot.x - item.target.x;
    item.target.x =
        std::abs(delta) <= step ? item.slot.x : item.target.x + std::copysign(step, delta);
}

// Starts the flight home from where the cursor's model is now. The name and the model's position
// are read before ClearCursorItem, which has to stay last.
void CGamePanel::SendCursorItemHome(SPanelItem& item) {
    if (mEpisod != nullptr) {
        mEpisod->OnItemUsed(mCursorItemName);
    }
    item.time = 0.0f;
    if (mCursorModel != nullptr) {
        item.start = item.position = mCursorModel->GetPosition3D();
    }
    item.state = 0;
    ClearCursorItem();
}

// Two actions of the episode run first, and either one returning 0 leaves the item resting in the
// row. The second runs only if the first allowed it.
void CGamePanel::PickRowItem(SPanelItem& item) {
    if (mEpisod == nullptr) {
        return;
    }
    if (mEpisod->RunAction(L"gpanel_mc_" + item.panelText, 0, nullptr, -1) == 0) {
        return;
    }
    if (mEpisod->RunAction(L"gpanel_in_cursor_" + item.name, 0, nullptr, -1) == 0) {
        return;
    }
    mCursorItemName = item.name;
    // The cursor borrows the row's model and makes no copy, which is why FillRowItem clears the
    // cursor before dropping models. State 4 keeps both strip render passes from drawing it as
    // well.
    mCursorModel = item.model;
    item.state = 4;
    PlayPanelSound(mGameCore, L"I_Vzyatie_obekta");
    mCursorFromPanel = 1;
}

// Handles the pointer for one row: with an item on the cursor it only looks for a return,
// otherwise it hovers, hints and picks. Indexes from up to but not including to are the visible
// ones; a negative onlyIndex allows any of them.
void CGamePanel::PointAtRow(const std::array<SPanelItem*, kRowSize>& row, int count, int from,
                            int to, float halfWidth, int onlyIndex, float dt,
                            qmxgame::CMouseCursor* cursor) {
    qmxmath::Vec3 point;
    cursor->GetPosition3D(point, 1);
    auto under = [&](const SPanelItem& item) {
        // Tests against the slot and not the drawn position, with z moved by the panel's slide.
        // The strip passes 0.45 of a slot step, so at a step of 100 each item answers within 45
        // units and neighbours never overlap.
        return std::abs(point.x - item.slot.x) < halfWidth &&
               std::abs(point.z - (item.slot.z + mSlidePosition)) < halfWidth;
    };
    const bool leftDown = IsButtonState(0, qmxcore::kInputDown);
    if (!mCursorItemName.empty()) {
        // A right click sends the item home from anywhere, also when it is scrolled away.
        for (int i = 0; i < count; ++i) {
            SPanelItem& item = *row[i];
            const bool visible = i >= from && i < to;
            const bool ownSlot = item.name == mCursorItemName && visible && leftDown && under(item);
            if (item.state == 4 && (ownSlot || IsButtonState(1, qmxcore::kInputDown))) {
                SendCursorItemHome(item);
                return;
            }
        }
        return;
    }
    for (int i = from; i < to; ++i) {
        SPanelItem& item = *row[i];
        if (item.state != 1 || !under(item) || (onlyIndex >= 0 && i != onlyIndex)) {
            continue;
        }
        item.hovered = 1;
        // UpdateItems takes off dt each frame before this adds 4 dt, so the glow fills in about a
        // third of a second and fades over a full one.
        item.glow = std::min(1.0f, item.glow + 4.0f * dt);
        if (!item.panelText.empty()) {
            cursor->SetHint(item.panelText, L"hint_def",
                            {item.slot.x, item.slot.y, mBottom + 50.0f + item.slot.z}, 1, 8);
        }
        if (leftDown) {
            PickRowItem(item);
        }
        return;
    }
}

// Order matters here: scroll buttons set the slots, items move, finished ones are dropped, and
// only then is the pointer tested, so it works on the row as it now stands. The two hog modes have
// updates of their own and skip all of this.
void CGamePanel::UpdateItems(float dt, qmxgame::CMouseCursor* cursor) {
    // Runs every frame: the call text is built only while a test records.
    if (mCalls.IsOn())
        Record(L"UpdateItems " + std::to_wstring(dt));
    if (mMode == GPM_HPUSH) {
        UpdateHogPushItems(dt, cursor);
        return;
    }
    if (mMode == GPM_HOG2) {
        UpdateHog2Items(dt, cursor);
        return;
    }
    if (mBLeft != nullptr && mBRight != nullptr) {
        mBLeft->SetEnable(mFirstVisible > 0 ? 1 : 0);
        mBRight->SetEnable(mFirstVisible < mInventoryCount - kVisible ? 1 : 0);
        mBLeft->Update(dt, cursor);
        mBRight->Update(dt, cursor);
        if (Clicked(mBLeft)) {
            // Pages by a full window but stops at the ends: with 10 items, right from 0 goes to 3
            // and left from 3 goes back to 0.
            ScrollInventory(std::max(0, mFirstVisible - kVisible));
        } else if (Clicked(mBRight)) {
            ScrollInventory(std::min(mFirstVisible + kVisible, mInventoryCount - kVisible));
        }
        if (mMode != GPM_PUSH) {
            mBLeft->SetEnable(0);
            mBRight->SetEnable(0);
        }
    }
    for (int i = 0; i < mInventoryCount; ++i) {
        SPanelItem& item = *mInventory[i];
        item.hovered = 0;
        item.glow = std::max(0.0f, item.glow - dt);
        if (item.state == 0) {
            FlyItem(item, dt);
        } else if (item.state == 2) {
            // Sinking takes a third of a second at 300 units a second, about 100 units in all. The
            // target sinks too, because the position is copied from it below.
            item.time += 3.0f * dt;
            if (item.time > 1.0f) {
                item.state = 3;
            }
            item.position.z -= 300.0f * dt;
            item.target.z -= 300.0f * dt;
        }
        GlideToSlot(item, dt);
        if (item.state == 1 || item.state == 2) {
            item.position = item.target;
        }
    }
    bool removed = false;
    // Runs backwards, so the items a rotation shifts down have already been checked. Removing
    // index 1 of a, b, c, d gives a, c, d, b with a count of 3.
    for (int i = mInventoryCount - 1; i >= 0; --i) {
        if (mInventory[i]->state != 3) {
            continue;
        }
        SPanelItem* gone = mInventory[i];
        gone->DropModels();
        // The record goes to the end of the array for reuse; the others keep their order.
        std::rotate(mInventory.begin() + i, mInventory.begin() + i + 1,
                    mInventory.begin() + mInventoryCount);
        --mInventoryCount;
        removed = true;
    }
    if (removed) {
        // Keeps the window full after a removal: 10 items seen from 3 become 9, and the window
        // moves to 2. The scroll is called even if first is unchanged, since it gives the
        // remaining items the slots that close the gap.
        int first = mFirstVisible;
        if (mInventoryCount <= kVisible) {
            first = 0;
        } else if (mInventoryCount < first + kVisible) {
            first = std::max(0, mInventoryCount - kVisible);
        }
        ScrollInventory(first);
    }
    if (mMode == GPM_PUSH && cursor != nullptr) {
        PointAtRow(mInventory, mInventoryCount, mFirstVisible,
                   std::min(mInventoryCount, mFirstVisible + kVisible), 0.45f * mSlotStep, -1, dt,
                   cursor);
    }
    UpdateCarriedObject(cursor);
    UpdateReturningObject(dt);
}

void CGamePanel::RenderStripItems() {
    const float x0 = mFirstSlot.x;
    const float x1 = mFirstSlot.x + 6.0f * mSlotStep;
    for (int i = 0; i < mInventoryCount; ++i) {
        SPanelItem& item = *mInventory[i];
        // Items sinking away are drawn too, so their removal shows.
        if (item.model == nullptr || (item.state != 1 && item.state != 2 && item.state != 3)) {
            continue;
        }
        // Items outside the visible slots fade over 40 units, so one 20 units past an edge is half
        // transparent. This hides the row's overflow during a scroll.
        const float x = item.position.x;
        float alpha = 1.0f;
        if (x < x0) {
            alpha = 1.0f - (x0 - x) / 40.0f;
        } else if (x > x1) {
            alpha = 1.0f - (x - x1) / 40.0f;
        }
        item.model->SetAlpha(std::max(0.0f, alpha));
        // The slide is added for the draw alone; afterwards the model goes back to the position
        // without it.
        item.model->SetPosition3D(item.position + qmxmath::Vec3{0.0f, 0.0f, mSlidePosition});
        item.model->Render();
        item.model->SetPosition3D(item.position);
    }
}

void CGamePanel::RenderFlyingRow(const std::array<SPanelItem*, kRowSize>& row, int count) {
    for (int i = 0; i < count; ++i) {
        SPanelItem& item = *row[i];
        if (item.state != 0 || item.model == nullptr) {
            continue;
        }
        item.model->SetAlpha(1.0f);
        // The slide comes in with the flight time: none at the start, nearly all of it at the end,
        // so the item meets the strip where RenderStripItems will draw it.
        item.model->SetPosition3D(item.position +
                                  qmxmath::Vec3{0.0f, 0.0f, mSlidePosition * item.time});
        item.model->Render();
        item.model->SetPosition3D(item.position);
    }
}

// Draws only in episode mode 1, and hands the two hog modes to their own passes.
void CGamePanel::RenderFlyingItems() {
    if (mEpisod == nullptr || mEpisod->GetMode() != 1) {
        return;
    }
    if (mMode == GPM_HPUSH) {
        RenderFlyingHogPushItems();
        return;
    }
    if (mMode == GPM_HOG2) {
        RenderFlyingHog2Items();
        return;
    }
    RenderFlyingRow(mInventory, mInventoryCount);
    RenderCollectionWindow();
}
