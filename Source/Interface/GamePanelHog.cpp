// The panel's two hidden-object item rows: the "hpush" row of up to fifty small pictures
// counted down on "LOstalosUse", and the "hog2" row of up to four items beside its list.
// They share the strip's flight, hover, taking and returning; the constants differ.
#include <algorithm>

#include "GamePanelSound.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/PanelItemModel.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

// The saved item states, asked for when an item joins a row, tell whether it has been used up
// already.
extern SUserInfo CurrentUser;

namespace {

// AddHog2Item refuses a fifth item and logs it.
constexpr int kHog2Capacity = 4;
// Slots: x of the first, step, z.
constexpr float kHogX = -252.0f, kHogStep = 56.0f, kHogZ = -342.0f;
// The four slots lie at x = -226, -135, -44 and 47.
constexpr float kHog2X = -226.0f, kHog2Step = 91.0f, kHog2Z = -342.0f;
// Half the width under the cursor.
constexpr float kHogHover = 25.2f;
// Less than half a step (45.5), so the zones of neighbouring slots do not overlap.
constexpr float kHog2Hover = 31.5f;
// While this tutorial hint shows, only the fourth item of the "hpush" row reacts.
constexpr int kCandleItem = 3;

// Slot 3, for example, lies at x = -252 + 3 * 56 = -84. The slide is not included; the drawing
// adds it.
qmxmath::Vec3 HogSlot(int i) {
    return {kHogX + kHogStep * i, 0.0f, kHogZ};
}
qmxmath::Vec3 Hog2Slot(int i) {
    return {kHog2X + kHog2Step * i, 0.0f, kHog2Z};
}

bool CandleHintShown() {
    return HintMenu != nullptr && HintMenu->IsShown() != 0 &&
           HintMenu->GetCurrentHintName() == L"HintCandle";
}

}  // namespace

// Counts the items whose state is not 3, so one that is still sinking or on the cursor counts as
// left. It has to be called again whenever an item becomes 3.
void CGamePanel::ShowHogCount() {
    if (mLOstalosUse == nullptr) {
        return;
    }
    int left = 0;
    for (int i = 0; i < mHogItemCount; ++i) {
        left += mHogItems[i]->state != 3 ? 1 : 0;
    }
    // Appended, not formatted: a template is translators' text.
    mLOstalosUse->SetText(mOstalosUseTemplate + L" " + std::to_wstring(left));
}

// A full row, a repeated name or an unknown item is turned away before the count grows, so a
// refusal leaves no half-filled slot behind.
void CGamePanel::AddHogPushItem(const std::wstring& name) {
    if (mHogItemCount >= kRowSize) {
        LogError(__LINE__, L"%s", L"Too many HogPushPredmet");
        return;
    }
    for (int i = 0; i < mHogItemCount; ++i) {
        if (mHogItems[i]->name == name) {
            return;
        }
    }
    const SPredmetInfo* entry = FindRowItemInfo(name);
    if (entry == nullptr) {
        return;
    }
    const int index = mHogItemCount++;
    SPanelItem& added = *mHogItems[index];
    FillRowItem(added, name, *entry);
    // All four places start at the slot, so the item appears there without a flight.
    added.slot = added.start = added.target = added.position = HogSlot(index);
    const std::wstring small = L"P_" + name + L"_small";
    const std::wstring smallFile = small + L".QMXM";
    // Items without a small picture are usual: only ask for the ones that ship.
    qmxfile::CFileSystem* files = mGameCore != nullptr ? mGameCore->GetFileSystem() : nullptr;
    const bool ships = files != nullptr && files->FileExist(smallFile, qmxfile::FILE_TYPE_MODEL);
    added.smallModel = ships ? new qmxgame::CStaticObject3D(mGameCore) : nullptr;
    if (added.smallModel != nullptr &&
        added.smallModel->LoadModel(smallFile.c_str(), small.c_str(), 3, 0) == 0) {
        // Without its picture the item shows only under the cursor.
        delete added.smallModel;
        added.smallModel = nullptr;
    }
    // An item finished in the save still takes its slot, so the ones after it keep their places;
    // it is just not counted or drawn.
    added.state = CurrentUser.LogicSaveInfo.GetSimpleState(L"hpush", name) == 3 ? 3 : 1;
    ShowHogCount();
}

// Fills the next free record, and with a start point lets the item fly in from there. An item
// already in the row is left as it is.
void CGamePanel::AddHog2Item(const std::wstring& name, int hasStart, const qmxmath::Vec3& start) {
    if (mHog2ItemCount >= kHog2Capacity) {
        LogError(__LINE__, L"%s", L"Too many Hog2PushPredmet");
        return;
    }
    if (HasHog2Item(name)) {
        return;
    }
    const SPredmetInfo* entry = FindRowItemInfo(name);
    if (entry == nullptr) {
        return;
    }
    // This row looks under "push", not "hpush", and leaves a finished item out altogether, since
    // its items close up anyway.
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"push", name) == 3) {
        return;
    }
    const int index = mHog2ItemCount++;
    SPanelItem& added = *mHog2Items[index];
    FillRowItem(added, name, *entry);
    added.slot = added.start = added.target = added.position = Hog2Slot(index);
    added.state = 1;
    if (hasStart != 0) {
        added.time = 0.0f;
        // Only start and position move away; target and slot stay at the row, and state 0 makes
        // UpdateHog2Items fly the item.
        added.start = added.position = start;
        added.state = 0;
    }
}

bool CGamePanel::HasHog2Item(std::wstring_view name) const {
    for (int i = 0; i < mHog2ItemCount; ++i) {
        if (mHog2Items[i]->name == name) {
            return true;
        }
    }
    return false;
}

// Only marks the items; the row updates do the rest. In the first row a finished item is passed
// over, or it would sink a second time. In the second row the item is gone after the next update.
void CGamePanel::RemoveHogItems(const std::wstring& item) {
    // A used row item sinks for a third of a second before it is done (and uncounted).
    for (int i = 0; i < mHogItemCount; ++i) {
        if (mHogItems[i]->name == item && mHogItems[i]->state != 3) {
            mHogItems[i]->state = 2;
            mHogItems[i]->time = 0.0f;
        }
    }
    for (int i = 0; i < mHog2ItemCount; ++i) {
        if (mHog2Items[i]->name == item) {
            mHog2Items[i]->state = 2;
            mHog2Items[i]->time = 0.0f;
        }
    }
}

// An item is flying in state 0, resting in 1, sinking in 2, finished in 3 and on the cursor in 4.
// Items keep moving in every mode, but react to the cursor only in GPM_HPUSH.
void CGamePanel::UpdateHogPushItems(float dt, qmxgame::CMouseCursor* cursor) {
    for (int i = 0; i < mHogItemCount; ++i) {
        SPanelItem& item = *mHogItems[i];
        item.hovered = 0;
        item.glow = std::max(0.0f, item.glow - dt);
        if (item.state == 0) {
            FlyItem(item, dt);
        } else if (item.state == 2) {
            // At three per second the time passes 1 after a third of a second, in which the item
            // drops about 100 units.
            item.time += 3.0f * dt;
            if (item.time > 1.0f) {
                // Done: the record stays in the row, undrawn and uncounted.
                item.state = 3;
                item.DropModels();
                ShowHogCount();
            }
            item.position.z -= 300.0f * dt;
            // The target has to sink as well, because in state 2 the position is overwritten with
            // it a few lines below.
            item.target.z -= 300.0f * dt;
        }
        GlideToSlot(item, dt);
        if (item.state == 1 || item.state == 2) {
            item.position = item.target;
        }
    }
    if (mMode == GPM_HPUSH && cursor != nullptr) {
        // The whole row can be pointed at; -1 means that no single item is singled out.
        PointAtRow(mHogItems, mHogItemCount, 0, mHogItemCount, kHogHover,
                   CandleHintShown() ? kCandleItem : -1, dt, cursor);
    }
    UpdateCarriedObject(cursor);
    UpdateReturningObject(dt);
}

void CGamePanel::UpdateHog2Items(float dt, qmxgame::CMouseCursor* cursor) {
    for (int i = 0; i < mHog2ItemCount; ++i) {
        SPanelItem& item = *mHog2Items[i];
        item.hovered = 0;
        item.glow = std::max(0.0f, item.glow - dt);
        if (item.state == 0) {
            FlyItem(item, dt);
        } else if (item.state == 2) {
            // Nothing sinks in this row: the item is finished at once and taken out further down
            // in the same call.
            item.state = 3;
        }
        GlideToSlot(item, dt);
        if (item.state == 1) {
            item.position = item.target;
        }
    }
    if (mMode == GPM_HOG2 && cursor != nullptr) {
        PointAtRow(mHog2Items, mHog2ItemCount, 0, mHog2ItemCount, kHog2Hover, -1, dt, cursor);
    }
    bool removed = false;
    // Runs backwards, so closing a gap shifts only items that have been looked at already.
    for (int i = mHog2ItemCount - 1; i >= 0; --i) {
        if (mHog2Items[i]->state != 3) {
            continue;
        }
        mHog2Items[i]->DropModels();
        // The finished record moves behind the live ones instead of being overwritten, so its
        // storage can be filled again later. With A B C D and B finished, the order becomes A C D
        // B and the count 3.
        std::rotate(mHog2Items.begin() + i, mHog2Items.begin() + i + 1,
                    mHog2Items.begin() + mHog2ItemCount);
        --mHog2ItemCount;
        removed = true;
    }
    if (removed) {
        // The others close up; their targets glide to the new slots.
        for (int i = 0; i < mHog2ItemCount; ++i) {
            mHog2Items[i]->slot = Hog2Slot(i);
        }
    }
    UpdateCarriedObject(cursor);
    UpdateReturningObject(dt);
}

void CGamePanel::RenderStripHogPushItems() {
    for (int i = 0; i < mHogItemCount; ++i) {
        SPanelItem& item = *mHogItems[i];
        // The item under the cursor shows its full model, the others their small picture;
        // whichever is missing is not drawn.
        qmxgame::CStaticObject3D* model = item.hovered != 0 ? item.model : item.smallModel;
        if (item.state != 1 || model == nullptr) {
            continue;
        }
        model->SetPosition3D(item.position + qmxmath::Vec3{0.0f, 0.0f, mSlidePosition});
        model->Render();
        model->SetPosition3D(item.position);
    }
}

void CGamePanel::RenderStripHog2Items() {
    for (int i = 0; i < mHog2ItemCount; ++i) {
        SPanelItem& item = *mHog2Items[i];
        if (item.state != 1 || item.model == nullptr) {
            continue;
        }
        // This row has no small pictures. The slide is added for the draw and then taken off, as
        // in the row above.
        item.model->SetPosition3D(item.position + qmxmath::Vec3{0.0f, 0.0f, mSlidePosition});
        item.model->Render();
        item.model->SetPosition3D(item.position);
    }
}

void CGamePanel::RenderFlyingHogPushItems() {
    RenderFlyingRow(mHogItems, mHogItemCount);
}

void CGamePanel::RenderFlyingHog2Items() {
    RenderFlyingRow(mHog2Items, mHog2ItemCount);
}
