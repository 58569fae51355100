/*
 * Runs a puzzle of five chips on five places, where each of two buttons rotates three chips and
 * the middle place belongs to both groups. On a_back_start, Bind puts the chips on their homes and
 * two swaps make the start layout. UpdateRegion either slides moving chips or, when all rest,
 * tests the layout and reads the buttons. Places hold pointers to chips, so a rotation changes the
 * places at once while the models catch up.
 */
#include "Regions/Region_35_2.h"

#include <algorithm>

#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"

using qmxmath::Vec3;

namespace {

// Serves both as the chips' kinds and as the kinds wanted on the places. Chips of equal kind can
// stand in for each other.
constexpr int kKinds[CRegion_35_2::kChips] = {2, 2, 1, 0, 0};
// Two chip moves a second.
constexpr float kMoveRate = 2.0f;

}  // namespace

CRegion_35_2::CRegion_35_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_35_2::~CRegion_35_2() {
    Release();
}

int CRegion_35_2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mActive = 0;
        CButton::SetGameCore(mGameCore);
        // Bind has to come first: the swaps need a chip on every place and the homes filled in.
        // They turn the kinds 2, 2, 1, 0, 0 into 0, 0, 1, 2, 2.
        Bind();
        Swap(0, 3);
        Swap(1, 4);
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B35R2ActiveMG") == 1)
            Activate(1);
    } else if (SameName(name, L"a_start_b35r2_mg")) {
        Activate(1);
    } else if (SameName(name, L"a_final_b35r2_mg")) {
        Activate(0);
    }
    return 1;
}

// Keeps custom rendering and play in step; S_MebelStvorki is the record on which RenderObject
// draws both buttons.
void CRegion_35_2::Activate(int on) {
    SetCustomRender(L"S_MebelStvorki", on);
    mActive = on;
}

void CRegion_35_2::Bind() {
    CButton* buttons[2] = {&mButton1, &mButton2};
    for (int n = 0; n < 2; ++n) {
        const int k = n + 1;
        buttons[n]->SetModel(GetStaticObject(qmxcore::FormatWide(L"S_Knopka_%.2d", k)));
        buttons[n]->SetModelOver(GetStaticObject(qmxcore::FormatWide(L"S_SelKnopka_%.2d", k)));
        buttons[n]->SetModelPressed(GetStaticObject(qmxcore::FormatWide(L"S_PushKnopka_%.2d", k)));
        buttons[n]->SetHitMesh(GetTMesh(qmxcore::FormatWide(L"T_Knopka_%.2d", k)));
    }
    for (int n = 0; n < kChips; ++n) {
        SChip& chip = mChips[n];
        qmxgame::CBaseGeometryObject* model =
            GetStaticObject(qmxcore::FormatWide(L"S_Fishka_%.2d", n + 1));
        // Homes come from the scene's own layout: a model kept from an earlier visit
        // stands where the last start layout or the player put it.
        const bool fresh = model != chip.model.Object || !mHomesTaken;
        chip.model.Set(model);
        chip.progress = 0.0f;
        chip.kind = kKinds[n];
        mPlaces[n].chip = &chip;
        mPlaces[n].wantKind = kKinds[n];
        if (fresh)
            mHome[n] = chip.model.GetPosition();
        else if (model != nullptr)
            model->SetPosition3D(mHome[n]);
    }
    mHomesTaken = true;
}

// Exchanges two chips at once, without a slide. Homes belong to places, so the chip leaving a is
// set on the home of b.
void CRegion_35_2::Swap(int a, int b) {
    if (mPlaces[a].chip->model.Object != nullptr)
        mPlaces[a].chip->model.Object->SetPosition3D(mHome[b]);
    if (mPlaces[b].chip->model.Object != nullptr)
        mPlaces[b].chip->model.Object->SetPosition3D(mHome[a]);
    std::swap(mPlaces[a].chip, mPlaces[b].chip);
}

void CRegion_35_2::Move(SChip& chip, const Vec3& target) {
    chip.start = chip.model.GetPosition();
    chip.target = target;
    // Zero means at rest, so a move starts just above it to be picked up by UpdateRegion.
    chip.progress = 0.0001f;
}

// Sends the chip on place from[n] to place to[n]. Targets are read from where the chips stand, so
// this may be called only while none is moving.
void CRegion_35_2::Rotate(const int (&from)[3], const int (&to)[3]) {
    SChip* moving[3];
    Vec3 targets[3];
    // All chips and targets are collected before any place changes, because the same three places
    // appear in both lists and an early write would lose a chip.
    for (int n = 0; n < 3; ++n) {
        moving[n] = mPlaces[from[n]].chip;
        targets[n] = mPlaces[to[n]].chip->model.GetPosition();
    }
    for (int n = 0; n < 3; ++n) {
        Move(*moving[n], targets[n]);
        mPlaces[to[n]].chip = moving[n];
    }
}

void CRegion_35_2::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1) {
        bool moving = false;
        for (SChip& chip : mChips) {
            if (chip.progress <= 0.0f)
                continue;
            moving = true;
            // Progress advances even for a chip without a model, so it cannot hold up the game.
            chip.progress += kMoveRate * dt;
            qmxgame::CBaseGeometryObject* model = chip.model.Object;
            if (chip.progress > 1.0f) {
                chip.progress = 0.0f;
                if (model != nullptr)
                    model->SetPosition3D(chip.target);
            } else if (model != nullptr) {
                model->SetPosition3D(chip.start + (chip.target - chip.start) * chip.progress);
            }
        }
        // A chip that arrives in this frame still counts as moving, so the test and the buttons
        // wait for the next one.
        if (!moving) {
            const bool solved =
                std::all_of(std::begin(mPlaces), std::end(mPlaces),
                            [](const SPlace& place) { return place.chip->kind == place.wantKind; });
            if (solved) {
                FinishMiniGame(*this, mActive, L"a_final_b35r2_mg", L"");
            } else {
                CButton::ResetHover();
                // Places 2, 1, 3 move to 1, 3, 2; then 3, 4, 5 to 4, 5, 3.
                static constexpr int kFrom1[3] = {1, 0, 2};
                // From the start kinds 0, 0, 1, 2, 2, the first button gives 0, 1, 0, 2, 2.
                static constexpr int kTo1[3] = {0, 2, 1};
                static constexpr int kFrom2[3] = {2, 3, 4};
                // From the same start, the second button gives 0, 0, 2, 1, 2.
                static constexpr int kTo2[3] = {3, 4, 2};
                CButton* buttons[2] = {&mButton1, &mButton2};
                for (int n = 0; n < 2; ++n) {
                    CButton& button = *buttons[n];
                    button.Update(dt, cursor);
                    if (button.IsPressed())
                        PlaySound(L"35_Nazhimaem_na_knopku_1", 1.0f, 0.0f, 1);
                    if (button.IsClicked()) {
                        PlaySound(L"35_Otpuskaem_knopku_1", 1.0f, 0.0f, 1);
                        if (n == 0)
                            Rotate(kFrom1, kTo1);
                        else
                            Rotate(kFrom2, kTo2);
                        // One rotation a frame: a second would read its targets from chips that
                        // have not yet left their old positions.
                        break;
                    }
                }
            }
        }
    }
    CBaseRegion::UpdateRegion(dt, cursor);
}

void CRegion_35_2::RenderObject(SRenderObject& record) {
    if (SameName(record.NameModel, L"S_MebelStvorki")) {
        mButton1.Render();
        mButton2.Render();
    }
    CBaseRegion::RenderObject(record);
}
