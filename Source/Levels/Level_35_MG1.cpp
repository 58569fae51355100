/*
 * Runs a puzzle in which buttons slide patterned strips one step at a time until each strip is
 * back at index 0. a_back_start binds the scene's models, sets the start layout and then raises
 * mActive, which lets UpdateLevel call Play. Play first moves the strips and, once none slides,
 * tests for the finish and reads the buttons, so a click is taken only on a still board. A click
 * changes a strip's index at once, while its model catches up through Animate.
 */
#include "Levels/Level_35_MG1.h"

#include "qmxcore/Format.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/StaticObject3D.h"

namespace level_35_mg1 {

struct SButtonRow {
    const wchar_t* model;  // the normal model's name after "S_"
    int direction;
    int strip1;
    int strip2;  // 0 none
};

// Strip numbers count from 1 here; Bind turns them into array places. Each strip has one button
// that moves it forward and one that moves it back: strip 3 goes forward with KnopkaB_01, which
// drags strip 2 along, and back alone with KnopkaS_02.
constexpr SButtonRow kButtonRows[CLevel_35_MG1::kButtons] = {
    {L"KnopkaS_01", 1, 1, 0}, {L"KnopkaB_01", 1, 2, 3}, {L"KnopkaB_03", 1, 4, 5},
    {L"KnopkaS_03", 1, 6, 0}, {L"KnopkaB_02", 0, 1, 2}, {L"KnopkaS_02", 0, 3, 0},
    {L"KnopkaS_04", 0, 4, 0}, {L"KnopkaB_04", 0, 5, 6},
};

constexpr int kStartLayout[CLevel_35_MG1::kStrips] = {3, 1, 3, 1, 3, 1};

}  // namespace level_35_mg1

void CLevel_35_MG1::SStrip::Bind(qmxgame::CBaseGeometryObject* object) {
    model.Set(object);
    progress = 0.0f;
    if (object == nullptr)
        return;
    // The rest height is read from the model as it stands, so Bind has to run before Apply moves
    // it.
    baseZ = object->GetPosition3D().z;
    object->SetRender2D(0);
}

float CLevel_35_MG1::SStrip::Z() const {
    return model.GetPosition().z;
}

// Positions outside -3 to 3 are ignored. The index is stored even without a model, so the puzzle's
// logic does not depend on the scene object.
void CLevel_35_MG1::SStrip::Apply(int position) {
    if (position < -3 || position > 3)
        return;
    index = position;
    progress = 0.0f;
    if (model.Object == nullptr)
        return;
    qmxmath::Vec3 at = model.GetPosition();
    at.z = baseZ + kStep * static_cast<float>(index);
    model.Object->SetPosition3D(at);
}

void CLevel_35_MG1::SStrip::SlideTo(float from, float to, float start) {
    startZ = from;
    targetZ = to;
    progress = start;
}

// The index wraps within 0 to 3 but the slide does not: from 3 forward, index becomes 0 while the
// model travels on from baseZ + 3 * kStep to baseZ + 4 * kStep. The next slide starts from the new
// index's place, baseZ, which relies on the strip's pattern repeating.
void CLevel_35_MG1::SStrip::Step(int forward) {
    const float from = baseZ + kStep * static_cast<float>(index);
    if (forward == 1) {
        index = index + 1 >= 4 ? 0 : index + 1;
        // Progress must start above 0, since Animate takes 0 for a strip at rest.
        SlideTo(from, from + kStep, 0.0001f);
    } else {
        index = index - 1 < 0 ? 3 : index - 1;
        SlideTo(from, from - kStep, 0.0001f);
    }
}

void CLevel_35_MG1::SStrip::Animate(float dt) {
    if (progress <= 0.0f)
        return;
    progress += kSlideSpeed * dt;
    float z = targetZ;
    // The last step lands on targetZ itself, so an overshoot such as 1.03 never reaches the
    // easing.
    if (progress >= 1.0f)
        progress = 0.0f;
    else
        z = startZ + EaseInOutCos(progress) * (targetZ - startZ);
    if (model.Object == nullptr)
        return;
    qmxmath::Vec3 at = model.GetPosition();
    at.z = z;
    model.Object->SetPosition3D(at);
}

CLevel_35_MG1::CLevel_35_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_35_MG1::~CLevel_35_MG1() {
    Release();
}

int CLevel_35_MG1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mActive = 0;
        SetCustomRender(L"S_Kusok_01", 1);
        CButton::SetGameCore(mGameCore);
        Bind();
        for (int n = 0; n < kStrips; ++n)
            mStrips[n].Apply(level_35_mg1::kStartLayout[n]);
        mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        // Home looks, indices kept: the scene's skip data completes.
        for (SStrip& strip : mStrips)
            if (strip.index != 0)
                strip.SlideTo(strip.baseZ + kStep * static_cast<float>(strip.index), strip.baseZ,
                              0.001f);
    }
    return 1;
}

void CLevel_35_MG1::Bind() {
    for (int n = 0; n < kStrips; ++n)
        mStrips[n].Bind(GetStaticObject(qmxcore::FormatWide(L"S_Uzor_%.2d", n + 1)));
    for (int n = 0; n < kButtons; ++n) {
        const level_35_mg1::SButtonRow& row = level_35_mg1::kButtonRows[n];
        CMyButton& button = mButtons[n];
        button.SetModel(GetStaticObject(qmxcore::FormatWide(L"S_%s", row.model)));
        button.SetModelOver(GetStaticObject(qmxcore::FormatWide(L"S_Sel%s", row.model)));
        button.SetModelPressed(GetStaticObject(qmxcore::FormatWide(L"S_Push%s", row.model)));
        button.SetHitMesh(GetTMesh(qmxcore::FormatWide(L"T_%s", row.model)));
        button.direction = row.direction;
        button.strip1 = &mStrips[row.strip1 - 1];
        button.strip2 = row.strip2 > 0 ? &mStrips[row.strip2 - 1] : nullptr;
    }
}

bool CLevel_35_MG1::AnySliding() const {
    for (const SStrip& strip : mStrips)
        if (strip.Sliding())
            return true;
    return false;
}

void CLevel_35_MG1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1)
        Play(dt, cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_35_MG1::Play(float dt, qmxgame::CMouseCursor* cursor) {
    CButton::ResetHover();
    for (SStrip& strip : mStrips)
        strip.Animate(dt);
    // While a strip moves, neither the finish nor the buttons are looked at, so the last slide is
    // seen to its end before the game completes.
    if (AnySliding())
        return;
    bool home = true;
    for (const SStrip& strip : mStrips)
        home = home && strip.index == 0;
    if (home) {
        FinishMiniGame(*this, mActive, L"a_Back_35_MG1_complete", L"");
        return;
    }
    for (CMyButton& button : mButtons) {
        button.Update(dt, cursor);
        if (button.IsPressed())
            PlaySound(L"35_Nazhimaem_na_knopku_2", 1.0f, 0.0f, 1);
        if (button.IsClicked()) {
            PlaySound(L"35_Otpuskaem_knopku_2", 1.0f, 0.0f, 1);
            button.strip1->Step(button.direction);
            if (button.strip2 != nullptr)
                button.strip2->Step(button.direction);
            return;
        }
    }
}
