// The panel's cursor: its modes and images, the item or scene object it carries, and the
// flight home of a dropped scene object.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "GamePanelSound.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/MathConstants.h"

// Keeps two separate things on the mouse pointer: the item named by mCursorItemName, and an object
// attached in cursor mode 6 that replaces the pointer image. SetCursorItem picks the item up,
// RenderCursorItem draws it beside the pointer, and UpdateCarriedObject reads the buttons and
// starts its way home, which UpdateReturningObject plays out for a scene object. SetCursorMode
// borrows the attached object, and DetachCursorObject gives it back with its old position, texture
// and 2D flag. Both share mCursorPosition, so UpdateCursor has to refresh it before
// RenderCursorItem for the item to follow the mouse.
extern SUserInfo CurrentUser;

namespace {

using qmxmath::kPi;
// A dropped scene object goes home when the click is this near its place.
constexpr float kDropRadius = 25.0f;
// Depth of the carried item's drawing.
constexpr float kCarriedDepth = 249.0f;

struct SCursorMode {
    const wchar_t* keyword;
    int mode;
    const wchar_t* image;
};
// The rows must stay sorted by mode from 1 without gaps, because UpdateCursor takes the image for
// modes 2 to 5 from row mode - 1. Mode 6 needs no image: the pointer is hidden there and the
// attached object is drawn instead.
constexpr SCursorMode kCursorModes[] = {
    {L"shesterni", 1, L"cur_shesternya"},
    {L"push", 2, L"cur_vzat"},
    {L"click", 3, L"cur_click"},
    {L"glaz", 4, L"cur_glaz"},
    {L"lupa", 5, L"cur_lupa"},
    {L"portal", 6, nullptr},
};

// Height is left out, because a carried thing is drawn at a fixed y that has nothing to do with
// where it belongs.
float DistanceXZ(const qmxmath::Vec3& a, const qmxmath::Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

qmxmath::Vec3 CGamePanel::CarriedItemOffset() const {
    return CurrentUser.SystemCursor != 0 ? qmxmath::Vec3{38.0f, 0.0f, -30.0f}
                                         : qmxmath::Vec3{60.0f, 0.0f, -45.0f};
}

void CGamePanel::ClearCursorItem() {
    mCursorItemName.clear();
    mCursorModel = nullptr;
}

// A panel row wins over the object passed in: the rows are searched in order and the first entry
// with this name supplies the model. The object is used when no row holds the name, and its place
// is then remembered for the flight home.
void CGamePanel::SetCursorItem(const std::wstring& item, qmxgame::CBaseGeometryObject* object) {
    mCursorPicked = 1;
    mCursorItemName = item;
    mCursorModel = nullptr;
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        const int count = RowCount(*row);
        for (int i = 0; i < count; ++i) {
            SPanelItem& entry = *(*row)[i];
            if (entry.name == item) {
                mCursorModel = entry.model;
                // State 4 marks the entry as being on the cursor; UpdateCarriedObject and
                // ReturnCursorItem test for it when the item goes back.
                entry.state = 4;
                mCursorFromPanel = 1;
                return;
            }
        }
    }
    if (object != nullptr) {
        mCursorFromPanel = 0;
        mCursorModel = object;
        object->LoadTransformForMesh();
        mReturnTo = object->GetPosition3D();
    }
}

// The name and model are handed to the episode and the flight before ClearCursorItem wipes them.
// Without a model there is no flight, but the episode still gets its object back and runs the
// return action.
void CGamePanel::ReturnSceneObject() {
    if (mEpisod != nullptr) {
        mEpisod->OnItemUsed(mCursorItemName);
    }
    if (mCursorModel != nullptr) {
        mReturning = mCursorModel;
        // RenderCursorItem moves the model along with the pointer, so its current position is
        // where the flight has to start.
        mReturnFrom = mCursorModel->GetPosition3D();
        mReturnProgress = 0.0f;
    }
    if (mEpisod != nullptr) {
        // The object is registered again before its return action runs, so the action can already
        // refer to it.
        mEpisod->AddSimpleObject(L"sfind", mCursorItemName, L"", L"", 0);
        mEpisod->RunAction(L"a_return_sfind_" + mCursorItemName, 0, nullptr, -1);
    }
    ClearCursorItem();
}

// With how 0 a matching panel entry in state 4 moves on to state 1; with 1 it goes straight to
// state 0 with its time reset, whatever state it was in. Other values skip the rows, so the item
// merely leaves the cursor once the episode has been told.
void CGamePanel::ReturnCursorItem(int how) {
    if (!mCursorItemName.empty() && mEpisod != nullptr) {
        mEpisod->OnItemUsed(mCursorItemName);
    }
    const qmxmath::Vec3 from =
        mCursorModel != nullptr ? mCursorModel->GetPosition3D() : qmxmath::Vec3{};
    bool matched = false;
    if (how == 0 || how == 1) {
        for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
            const int count = RowCount(*row);
            for (int i = 0; i < count; ++i) {
                SPanelItem& entry = *(*row)[i];
                if (mCursorItemName.empty() || entry.name != mCursorItemName) {
                    continue;
                }
                matched = true;
                // Start and position both take the carried model's spot, so a move home begins
                // there; without a model that spot is the origin.
                entry.start = entry.position = from;
                if (how == 1) {
                    entry.time = 0.0f;
                    entry.state = 0;
                } else if (entry.state == 4) {
                    entry.state = 1;
                }
                // This leaves the current row's loop, not the outer one: the other rows are still
                // searched and each can update one entry.
                break;
            }
        }
    }
    if (how == 1 && !matched && !mCursorItemName.empty()) {
        // A scene object: it flies back to its place and becomes a task again. OnItemUsed
        // was told above.
        if (mCursorModel != nullptr) {
            mReturning = mCursorModel;
            mReturnFrom = from;
            mReturnProgress = 0.0f;
        }
        if (mEpisod != nullptr) {
            mEpisod->AddSimpleObject(L"sfind", mCursorItemName, L"", L"", 0);
            mEpisod->RunAction(L"a_return_sfind_" + mCursorItemName, 0, nullptr, -1);
        }
    }
    ClearCursorItem();
}

void CGamePanel::UpdateCarriedObject(qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr) {
        return;
    }
    const bool leftDown = IsButtonState(0, qmxcore::kInputDown);
    const bool rightDown = IsButtonState(1, qmxcore::kInputDown);
    // The left button takes precedence when both go down in the same frame; the code below this
    // block runs for a right press alone.
    if (!rightDown || leftDown) {
        if (mCursorPicked != 0) {
            // The click that picked the object does not drop it.
            mCursorPicked = 0;
            return;
        }
        if (!leftDown || mCursorItemName.empty() || mCursorModel == nullptr ||
            mCursorFromPanel != 0) {
            return;
        }
        qmxmath::Vec3 point;
        cursor->GetPosition3D(point, 1);
        // The drop counts if either the pointer or the point shifted by the carrying offset is
        // near home. With home at x 100, z 100 and the pointer at x 40, z 145, the pointer is 75
        // away, but the shifted point is exactly on the place.
        const qmxmath::Vec3 drawn = point + qmxmath::Vec3{60.0f, 0.0f, -45.0f};
        if (DistanceXZ(point, mReturnTo) <= kDropRadius ||
            DistanceXZ(drawn, mReturnTo) <= kDropRadius) {
            ReturnSceneObject();
        }
        return;
    }
    if (mCursorItemName.empty()) {
        return;
    }
    // A right click sends a scene object back from anywhere, without the distance test.
    if (mCursorFromPanel == 0) {
        ReturnSceneObject();
        return;
    }
    // A panel item: in push mode its row has sent it home already; in any other mode the
    // right click sends it home here, so it never stays stuck on the cursor.
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        const int count = RowCount(*row);
        for (int i = 0; i < count; ++i) {
            SPanelItem& item = *(*row)[i];
            if (item.state == 4 && item.name == mCursorItemName) {
                SendCursorItemHome(item);
                return;
            }
        }
    }
}

void CGamePanel::UpdateReturningObject(float dt) {
    if (mReturning == nullptr) {
        return;
    }
    // The flight lasts a third of a second: at a dt of 0.02 the progress grows by 0.06 and passes
    // 1 on the 17th step.
    mReturnProgress += 3.0f * dt;
    const float p = std::min(mReturnProgress, 1.0f);
    qmxmath::Vec3 at = mReturnFrom * (1.0f - p) + mReturnTo * p;
    // The factor 4p(1 - p) is 0 at both ends and 1 halfway, so a flight of 100 units bulges by 30
    // in z at p = 0.5 and still lands exactly on mReturnTo.
    at.z += (1.0f - p) * p * 4.0f * 0.3f * DistanceXZ(mReturnFrom, mReturnTo);
    mReturning->SetPosition3D(at);
    if (mReturnProgress >= 1.0f) {
        mReturning = nullptr;
        PlayPanelSound(mGameCore, L"I_Popadanie_obekta");
    }
}

// Keywords match regardless of case, and an unknown one gives mode 0. The objects are passed on
// for mode 6 alone, so choosing another mode also detaches whatever was attached.
void CGamePanel::SetCursorByType(const std::wstring& keyword, qmxgame::CBaseGeometryObject* object,
                                 qmxgame::CBaseGeometryObject* target) {
    int mode = 0;
    for (const SCursorMode& entry : kCursorModes) {
        if (qmxcore::EqualNoCase(keyword, entry.keyword)) {
            mode = entry.mode;
        }
    }
    if (mode == 6) {
        SetCursorMode(6, object, target);
    } else {
        SetCursorMode(mode, nullptr, nullptr);
    }
}

namespace {

// The cast gives null both for a null object and for one that is not a CStaticObject3D, so callers
// need to test the mesh alone.
qmxcore::CMesh* AttachedMeshOf(qmxgame::CBaseGeometryObject* object) {
    auto* model = dynamic_cast<qmxgame::CStaticObject3D*>(object);
    return model != nullptr ? model->GetMesh() : nullptr;
}

}  // namespace

// With nothing attached and no texture held this does nothing, so it can be called repeatedly.
void CGamePanel::DetachCursorObject() {
    qmxcore::CRenderSystem* render = mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    if (mAttached != nullptr) {
        if (qmxcore::CMesh* mesh = AttachedMeshOf(mAttached); mesh != nullptr && mAttachedTexture) {
            mesh->SetTexture(0, 0, mAttachedTexture);
        }
        mAttached->SetPosition3D(mAttachedHome);
        mAttached->SetRender2D(mAttachedRender2D);
        mAttached = nullptr;
    }
    // This drops the reference taken in SetCursorMode, and has to come after the mesh has got its
    // texture back.
    if (mAttachedTexture != nullptr && render != nullptr) {
        render->ReleaseTexture(mAttachedTexture);
    }
    mAttachedTexture = nullptr;
}

void CGamePanel::SetCursorMode(int mode, qmxgame::CBaseGeometryObject* object,
                               qmxgame::CBaseGeometryObject* target) {
    // The old object goes back first, because home, texture and 2D flag are kept for one object at
    // a time and the new one's values would overwrite them.
    if (mAttached != nullptr && (mode != 6 || object != mAttached)) {
        DetachCursorObject();
    }
    mCursorMode = mode;
    if (mode == 6) {
        mAttachedOffset = {0.0f, 0.0f, 1.0f};
        // Attaching the same object again must not save its state: by now it stands at the pointer
        // and wears the arrow texture.
        if (object != nullptr && object != mAttached) {
            mAttachedHome = object->GetPosition3D();
            mAttachedRender2D = object->GetRender2D();
            qmxcore::CMesh* mesh = AttachedMeshOf(object);
            qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr;
            qmxcore::CRenderSystem* render =
                mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
            if (part != nullptr && render != nullptr) {
                mAttachedTexture = part->GetTexture(0);
                // The extra reference keeps the original texture alive while the mesh shows the
                // arrows.
                render->AddRefTexture(mAttachedTexture);
            }
        }
        mAttached = object;
        if (object != nullptr) {
            object->SetRender2D(0);
            if (qmxcore::CMesh* mesh = AttachedMeshOf(object)) {
                mesh->SetTexture(0, 0, CurrentUser.SystemCursor != 0 ? mArrowsSystem : mArrows);
            }
            if (target != nullptr) {
                object->LoadTransformForMesh();
                mAttachedOffset = target->GetPosition3D() - object->GetPosition3D();
            }
        }
        // Just the horizontal direction to the target is kept. With the object at x 0, z 0 and the
        // target at x 30, z 40 the length is 50 and the offset becomes (0.6, 0, 0.8); a target on
        // the same spot falls back to +z, which avoids a division by zero.
        mAttachedOffset.y = 0.0f;
        const float length = std::hypot(mAttachedOffset.x, mAttachedOffset.z);
        mAttachedOffset =
            length > 0.0f ? mAttachedOffset * (1.0f / length) : qmxmath::Vec3{0.0f, 0.0f, 1.0f};
    }
    // A zero step without a cursor leaves the phase and the pointer image alone, but puts the
    // attached object at the last known pointer position at once.
    UpdateCursor(0.0f, nullptr);
}

void CGamePanel::UpdateCursor(float dt, qmxgame::CMouseCursor* cursor) {
    // The attached object bobs once a second.
    mAttachedPhase = std::fmod(mAttachedPhase + 2.0f * kPi * dt, 2.0f * kPi);
    if (cursor != nullptr) {
        cursor->GetPosition3D(mCursorPosition, 1);
        if (mCursorMode == 1) {
            cursor->SetCursor(L"cur_shesternya", 0);
        } else if (mCursorMode >= 2 && mCursorMode <= 5) {
            cursor->SetCursor(kCursorModes[mCursorMode - 1].image,
                              mCursorImage != mCursorMode ? 1 : 0);
        } else if (mCursorMode == 6) {
            cursor->SetVisibleImage(0);
            if (qmxcore::CInputSystem* input =
                    mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr) {
                input->SetVisibleSystemCursor(false);
            }
        }
    }
    mCursorImage = mCursorMode;
    if (mCursorMode == 6 && mAttached != nullptr) {
        // The object sways up to 5 units either way along the unit offset: for (0.6, 0, 0.8) the
        // peak shifts it by 3 in x and 4 in z.
        const float bob = 5.0f * std::sin(mAttachedPhase);
        mAttached->SetPosition3D({mCursorPosition.x + bob * mAttachedOffset.x, kCarriedDepth,
                                  mCursorPosition.z + bob * mAttachedOffset.z});
    }
}

void CGamePanel::RenderCursorItem() {
    if (!mCursorItemName.empty() && mEpisod != nullptr && mEpisod->GetMode() == 1) {
        const qmxmath::Vec3 offset = CarriedItemOffset();
        const qmxmath::Vec3 point{mCursorPosition.x + offset.x, kCarriedDepth,
                                  mCursorPosition.z + offset.z};
        // A true answer ends the method: the model is neither moved nor drawn, and an attached
        // object is not drawn either.
        if (mEpisod->OnPanelObject(mCursorItemName, point)) {
            return;
        }
        if (mCursorModel != nullptr) {
            mCursorModel->SetPosition3D(point);
            mCursorModel->Render();
        }
    }
    if (mCursorMode == 6 && mAttached != nullptr && mGameCore != nullptr &&
        mGameCore->GetMouseCursor() != nullptr) {
        mAttached->Render();
    }
}
