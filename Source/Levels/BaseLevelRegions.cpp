// The level's side of a close-up region: opening it over the level, the region modes
// (4 open, 5 closing, 11 closing as done) and the per-frame handling that animates the
// region away when it asks to be closed.
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

bool IsRegionMode(int mode) {
    return mode == 4 || mode == 5 || mode == 11;
}

}  // namespace

bool CBaseLevel::InRegionMode() const {
    return IsRegionMode(GetModeType()) && mOpenRegion != nullptr;
}

int CBaseLevel::OpenRegion(const std::wstring& name, int showForm, int formActive, int drawOnTop,
                           int atOpener) {
    if (mOpenRegion != nullptr)
        return 0;
    CBaseRegion* region = FindRegion(name);
    if (region == nullptr)
        return 0;
    mOpenRegion = region;
    region->Load(1);
    region->SetOpenerName(mOpenerName);
    region->SetShowForm(showForm);
    region->SetFormActive(formActive);
    region->SetDrawOnTop(drawOnTop);
    if (atOpener != 0 && !mOpenerName.empty()) {
        // The region grows out of the object that was clicked.
        TSimpleLogicMap::iterator entry;
        SLogicObject* object = nullptr;
        if (FindSimpleObject(L"region", mOpenerName, entry, object) && IsValidIndex(object->ind) &&
            mRenderObjects[object->ind].TMesh != nullptr) {
            const qmxmath::Vec3 point = mRenderObjects[object->ind].TMesh->GetPosition3D();
            region->SetOpenPoint(point.x, point.y, point.z);
        }
    }
    if (GamePanel != nullptr)
        GamePanel->StopHintEffects();
    return 1;
}

void CBaseLevel::EnterMode(int param) {
    if (GetModeType() != 4) {
        CBaseBack::EnterMode(param);
        return;
    }
    // The level picks nothing while a region is open.
    ++mInputBlockCount;
    if (param != 0) {
        PopMode(param);
        return;
    }
    if (mOpenRegion == nullptr) {
        PopMode(0);
        return;
    }
    mOpenRegion->EnterBack(1);
    // The click that opened the region must not click inside it.
    if (qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr) {
        input->ClearButtonState(0, qmxcore::kInputDown);
        input->ClearButtonState(0, qmxcore::kInputReleased);
    }
    FadeInOverlayA(0.7f);
}

void CBaseLevel::LeaveMode(int param) {
    const int mode = GetModeType();
    if (!IsRegionMode(mode)) {
        CBaseBack::LeaveMode(param);
        return;
    }
    --mInputBlockCount;
    if (param != 0 && mode == 11 && mEpisod != nullptr && mOpenRegion != nullptr)
        mEpisod->DeleteSimpleObject(L"region", mOpenRegion->GetOpenerName());
    // The region stays loaded: closing unloads it, an immediate close keeps it.
    mOpenRegion = nullptr;
}

void CBaseLevel::UpdateOpenRegion(float dt, qmxgame::CMouseCursor* cursor) {
    const int mode = GetModeType();
    if (!IsRegionMode(mode))
        return;
    if (mOpenRegion == nullptr) {
        PopMode(0);
        return;
    }
    CBaseRegion* region = mOpenRegion;
    if (mode == 4) {
        const int request = region->Update(dt, cursor);
        if (request != 0)
            UpdateRegionSparkles();
        // The mode changes in place: neither leave nor enter runs, so the input stays
        // blocked until the final pop.
        if (request == 1 || request == 3) {
            const float hold = request == 3 ? 1.0f : 0.0f;
            if (region->BeginClose(hold) != 0) {
                region->FadeOutAmbientSounds();
                region->FadeOutMusik();
                FadeOutOverlayA(hold);
                mModes.front() = request == 3 ? 11 : 5;
            }
        } else if (request == 2) {
            mOverlayAState = 0;
            if (qmxgame::CStaticObject3D* picture = OverlayAPicture())
                picture->SetAlpha(0.0f);
            RunActionE(L"close_region_" + region->GetName(), RUN_NORMAL, nullptr, -1);
            region->FadeOutAmbientSounds();
            region->FadeOutMusik();
            if (GamePanel != nullptr && GamePanel->HasCursorItemObject())
                GamePanel->ReturnCursorItem(1);
            PopMode(0);
        }
        return;
    }
    if (region->UpdateClose(dt, cursor) != 0)
        return;
    RunActionE(L"close_region_" + region->GetName(), RUN_NORMAL, nullptr, -1);
    if (mode == 11 && mEpisod != nullptr)
        mEpisod->DeleteSimpleObject(L"region", region->GetOpenerName());
    region->UnLoad(3);
    mOpenRegion = nullptr;
    if (GamePanel != nullptr)
        GamePanel->ClearMovingTexts();
    PopMode(0);
}

void CBaseLevel::RenderRegion() {
    if (InRegionMode())
        mOpenRegion->Render();
}

void CBaseLevel::RenderRegionTop() {
    if (InRegionMode())
        mOpenRegion->RenderTop();
}
