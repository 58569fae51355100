/*
 * Runs a puzzle of three vertebrae that swing between left, centre and right until all are
 * centred. Bind fills each one's four positions and its link, and a click in UpdateVertebra steps
 * the vertebra together with the one linked to it. Step only changes the state; Swing then moves
 * the parts over the following frames. After play ends the vertebrae are still updated, without a
 * cursor, so swings and glows run out.
 */
#include "Regions/Region_37_1.h"

#include <algorithm>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace region_37_1 {

struct SVertebraRow {
    qmxmath::Vec3 left;
    qmxmath::Vec3 right;
    // Number of the vertebra that steps along with this one, counted from 1.
    int linked;  // 0 none
    int start;
};

// The start states are 3, 3, 0. Clicking the third gives 3, 0, 1, then the second gives 0, 1, 1
// and the first 1, 1, 1, with all in the centre.
const SVertebraRow kVertebraRows[CRegion_37_1::kVertebrae] = {
    {{-87.0f, 0.0f, 20.0f}, {66.0f, 0.0f, 25.0f}, 0, 3},
    {{-77.0f, 0.0f, -54.0f}, {64.0f, 0.0f, -53.0f}, 1, 3},
    {{-61.0f, 0.0f, -132.0f}, {61.0f, 0.0f, -129.0f}, 2, 0},
};

qmxmath::Vec3 Offset(const qmxmath::Vec3& a, const qmxmath::Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

qmxmath::Vec3 Shifted(const qmxmath::Vec3& a, const qmxmath::Vec3& by) {
    return {a.x + by.x, a.y + by.y, a.z + by.z};
}

}  // namespace region_37_1

qmxgame::CGameCore* CRegion_37_1::sGameCore = nullptr;

// Moves the three parts together; the offsets keep the hover model and the hit mesh where they
// stood relative to the main model.
void CRegion_37_1::SVertebra::PlaceAt(const qmxmath::Vec3& at) {
    if (model != nullptr)
        model->SetPosition3D(at);
    if (hover != nullptr)
        hover->SetPosition3D(region_37_1::Shifted(at, hoverOffset));
    if (mesh != nullptr)
        mesh->SetPosition3D(region_37_1::Shifted(at, meshOffset));
}

void CRegion_37_1::SVertebra::Step() {
    prevState = state;
    // The cycle is left, centre, right, centre, so 3 wraps to 0 and both 1 and 3 mean centre.
    state = state >= 3 ? 0 : state + 1;
    // Swing takes zero as at rest, so the start value must lie above it.
    progress = 0.0001f;
}

void CRegion_37_1::SVertebra::Swing(float dt) {
    if (progress <= 0.0f)
        return;
    progress += dt;
    if (progress > 1.0f) {
        // The end position is set exactly, since the last step usually passes 1.
        PlaceAt(states[state]);
        progress = 0.0f;
        return;
    }
    const qmxmath::Vec3& from = states[prevState];
    const qmxmath::Vec3& to = states[state];
    const float t = EaseInOutCos(progress);
    PlaceAt(
        {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)});
}

CRegion_37_1::CRegion_37_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_37_1::~CRegion_37_1() {
    Release();
}

int CRegion_37_1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        Bind();
        sGameCore = mGameCore;
        mActive = 0;
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B37R1ActiveMG") == 1)
            Activate();
    } else if (SameName(name, L"a_activate_mg_b37r1")) {
        Activate();
    } else if (SameName(name, L"a_skip")) {
        // Sends each one to state 1, a centre. mActive is left alone, so a game in play ends
        // through the usual test in UpdateRegion.
        for (SVertebra& vertebra : mVertebrae) {
            vertebra.prevState = vertebra.state;
            vertebra.state = 1;
            vertebra.progress = 0.0001f;
        }
    }
    return 1;
}

void CRegion_37_1::Activate() {
    SetCustomRender(L"S_Pozvonok_01", 1);
    mActive = 1;
}

void CRegion_37_1::Bind() {
    for (int n = 0; n < kVertebrae; ++n) {
        SVertebra& vertebra = mVertebrae[n];
        const region_37_1::SVertebraRow& row = region_37_1::kVertebraRows[n];
        vertebra = SVertebra{};
        vertebra.model = GetStaticObject(qmxcore::FormatWide(L"S_Pozvonok_%.2d", n + 1));
        vertebra.hover = GetStaticObject(qmxcore::FormatWide(L"S_Sel_%.2d", n + 1));
        vertebra.mesh = GetTMesh(qmxcore::FormatWide(L"TM_B37R1Pozvonok%d", n + 1));
        const qmxmath::Vec3 centre =
            vertebra.model != nullptr ? vertebra.model->GetPosition3D() : qmxmath::Vec3{};
        // Offsets are measured before PlaceAt below moves the parts. If one of the three is
        // missing, they stay as SVertebra sets them.
        if (vertebra.model != nullptr && vertebra.hover != nullptr && vertebra.mesh != nullptr) {
            vertebra.hoverOffset = region_37_1::Offset(vertebra.hover->GetPosition3D(), centre);
            vertebra.meshOffset = region_37_1::Offset(vertebra.mesh->GetPosition3D(), centre);
        }
        vertebra.states[0] = row.left;
        vertebra.states[1] = centre;
        vertebra.states[2] = row.right;
        vertebra.states[3] = centre;
        // Points into mVertebrae itself, whose elements are overwritten in place, so the address
        // holds even when that entry is bound again.
        vertebra.linked = row.linked > 0 ? &mVertebrae[row.linked - 1] : nullptr;
        vertebra.state = row.start;
        vertebra.prevState = row.start;
        vertebra.PlaceAt(vertebra.states[row.start]);
    }
}

void CRegion_37_1::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1) {
        for (SVertebra& vertebra : mVertebrae)
            UpdateVertebra(vertebra, dt, cursor);
        // Tested after all three were updated, so a click in this frame already counts.
        bool centred = true;
        for (const SVertebra& vertebra : mVertebrae)
            centred = centred && vertebra.Centred();
        if (centred)
            FinishMiniGame(*this, mActive, L"a_final_b37r1", L"");
    } else {
        for (SVertebra& vertebra : mVertebrae)
            UpdateVertebra(vertebra, dt, nullptr);
    }
    CBaseRegion::UpdateRegion(dt, cursor);
}

void CRegion_37_1::UpdateVertebra(SVertebra& vertebra, float dt, qmxgame::CMouseCursor* cursor) {
    // The glow rises under the cursor and fades otherwise, held between 0 and 1. A null cursor
    // takes the fading branch and allows no click.
    if (cursor != nullptr && vertebra.mesh != nullptr && sGameCore != nullptr &&
        PointOnMesh(vertebra.mesh, CursorPoint(cursor))) {
        cursor->SetCursor(L"cur_click", 0);
        vertebra.glow = std::min(1.0f, vertebra.glow + kGlowSpeed * dt);
        if (LeftButton(sGameCore, 4)) {
            PlaySound(L"37_Klikaem_po_chasti_hrebta", 1.0f, 0.0f, 1);
            vertebra.Step();
            // A linked vertebra comes earlier in the array and has had its Swing for this frame,
            // so it sets off one frame later.
            if (vertebra.linked != nullptr)
                vertebra.linked->Step();
        }
    } else {
        vertebra.glow = std::max(0.0f, vertebra.glow - kGlowSpeed * dt);
    }
    vertebra.Swing(dt);
}
