/*
 * Runs a puzzle in which four buttons each rotate the symbols on three of six places. The
 * triangles overlap, so a place can belong to several of them, yet a symbol is held in just one
 * slot at a time; Turn fetches it from a neighbour when needed. GameStep moves the symbols first,
 * then reads the buttons, then tests the goals. A skip puts the symbols on their goals and leaves
 * the ending to that same test.
 */
#include "Levels/Level_55_MG7.h"

#include <algorithm>
#include <cmath>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace level_55_mg7 {

constexpr CLevel_55_MG7::SPlace kPlaces[CLevel_55_MG7::kSymbols] = {
    {0.0f, -141.0f}, {356.0f, -141.0f}, {182.0f, 40.0f},
    {0.0f, 230.0f},  {-181.0f, 42.0f},  {-353.0f, -140.0f},
};

// Places are numbered from 1 and listed in slot order A, B, C. The order sets the direction of
// rotation, so swapping two entries would reverse it.
struct STriangleLayout {
    int button;
    int places[3];
};

constexpr STriangleLayout kTriangleLayout[CLevel_55_MG7::kTriangles] = {
    {2, {6, 5, 1}},
    {1, {5, 4, 3}},
    {3, {5, 3, 1}},
    {4, {1, 3, 2}},
};

// Button 1 takes S_Ship from place 4 to 5, button 4 leaves it there, and button 3 takes it from 5
// to 1, its goal. S_Oblako starts on its goal, place 6, and none of these three buttons touches
// it.
struct SSymbolSetup {
    const wchar_t* model;
    int goal;      // place
    int triangle;  // where it starts
    int slot;      // 0 A, 1 B, 2 C
};

// The goals are where buttons 1, 4, 3 take the symbols from the start.
constexpr SSymbolSetup kSymbolSetup[CLevel_55_MG7::kSymbols] = {
    {L"S_Oblako", 6, 1, 0}, {L"S_Ship", 1, 2, 1},  {L"S_Delfin", 4, 2, 2},
    {L"S_Lodka", 3, 2, 0},  {L"S_Palma", 2, 4, 0}, {L"S_Chayka", 5, 4, 2},
};

constexpr float kNear = 0.1f;

bool SamePlace(const CLevel_55_MG7::SPlace& a, const CLevel_55_MG7::SPlace& b) {
    return std::fabs(a.x - b.x) <= kNear && std::fabs(a.z - b.z) <= kNear;
}

}  // namespace level_55_mg7

bool CLevel_55_MG7::SSymbolPiece::OnGoal() const {
    return !Moving() && level_55_mg7::SamePlace(current, goal);
}

void CLevel_55_MG7::SSymbolPiece::MoveTo(const SPlace& place) {
    start = current;
    target = place;
    // UpdateSymbol only slides a piece whose progress is above zero, so the slide starts just over
    // it.
    progress = 0.001f;
}

// Progress is not touched here; callers zero it themselves, or the piece would still count as
// sliding.
void CLevel_55_MG7::SSymbolPiece::PlaceAt(const SPlace& place) {
    start = place;
    current = place;
    target = place;
    if (model != nullptr) {
        model->SetPositionX3D(place.x);
        model->SetPositionZ3D(place.z);
    }
}

CLevel_55_MG7::SPlace CLevel_55_MG7::Place(int q) {
    return level_55_mg7::kPlaces[q - 1];
}

CLevel_55_MG7::CLevel_55_MG7(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {
    BuildTriangles();
}

CLevel_55_MG7::~CLevel_55_MG7() {
    Release();
}

// Called once, from the constructor: the lists point at slots inside mTriangles, and later entries
// only change what those slots hold.
void CLevel_55_MG7::BuildTriangles() {
    for (int t = 0; t < kTriangles; ++t)
        for (int i = 0; i < 3; ++i)
            mTriangles[t].places[i] = Place(level_55_mg7::kTriangleLayout[t].places[i]);
    // Needs the places of all triangles filled in first. Place 5 is slot B of the first triangle
    // and slot A of the second and third, so shared[1] of the first gets two pointers; a corner
    // such as place 6 gets none.
    for (int t = 0; t < kTriangles; ++t)
        for (int i = 0; i < 3; ++i)
            for (int o = 0; o < kTriangles; ++o) {
                if (o == t)
                    continue;
                for (int j = 0; j < 3; ++j)
                    if (level_55_mg7::SamePlace(mTriangles[t].places[i], mTriangles[o].places[j]))
                        mTriangles[t].shared[i].push_back(&mTriangles[o].slots[j]);
            }
}

int CLevel_55_MG7::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"WS_MG7Back55", 1);
        Bind();
        ApplyStartLayout();
        sStarted = 0;
        sDone = 0;
        sSkipped = 0;
        sSymbolsHidden = 0;
        // A saved state of 3 means the buttons work straight away, without waiting for
        // a_b55_mg7_start_mg.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"push", L"B55Knopka") == 3)
            sStarted = 1;
    } else if (SameName(name, L"a_skip")) {
        Skip();
    } else if (SameName(name, L"a_b55_mg7_start_mg")) {
        sStarted = 1;
    } else if (SameName(name, L"a_b55_mg7_stop_render_symbols")) {
        sSymbolsHidden = 1;
    }
    return 1;
}

void CLevel_55_MG7::Bind() {
    for (int n = 0; n < kSymbols; ++n) {
        SSymbolPiece& symbol = mSymbols[n];
        symbol = SSymbolPiece();
        symbol.model = GetStaticObject(level_55_mg7::kSymbolSetup[n].model);
        symbol.goal = Place(level_55_mg7::kSymbolSetup[n].goal);
    }
    for (int k = 0; k < kButtons; ++k) {
        const int number = k + 1;
        SSymbolButton& button = mButtons[k];
        button = SSymbolButton();
        button.pressed = GetStaticObject(qmxcore::FormatWide(L"S_KnopkaDown_%.2d", number));
        button.normal = GetStaticObject(qmxcore::FormatWide(L"S_Knopka_%.2d", number));
        button.hover = GetStaticObject(qmxcore::FormatWide(L"S_KnopkaSel_%.2d", number));
        button.mesh = GetTMesh(qmxcore::FormatWide(L"TM_B55Knopka%d", number));
    }
    for (int t = 0; t < kTriangles; ++t)
        mTriangles[t].button = &mButtons[level_55_mg7::kTriangleLayout[t].button - 1];
}

void CLevel_55_MG7::ApplyStartLayout() {
    for (SPlaceTriangle& triangle : mTriangles)
        std::fill(std::begin(triangle.slots), std::end(triangle.slots), nullptr);
    for (int n = 0; n < kSymbols; ++n) {
        const level_55_mg7::SSymbolSetup& setup = level_55_mg7::kSymbolSetup[n];
        SPlaceTriangle& triangle = mTriangles[setup.triangle - 1];
        triangle.slots[setup.slot] = &mSymbols[n];
        mSymbols[n].PlaceAt(triangle.places[setup.slot]);
        mSymbols[n].progress = 0.0f;
        mSymbols[n].glow = 0.0f;
    }
}

// Slots keep their old contents, which does no harm because GameStep stops handling buttons once
// sSkipped is set.
void CLevel_55_MG7::Skip() {
    if (sSkipped != 0)
        return;
    sSkipped = 1;
    for (SSymbolPiece& symbol : mSymbols) {
        symbol.progress = 0.0f;
        symbol.glow = 0.0f;
        symbol.PlaceAt(symbol.goal);
    }
}

// Gives the 1-based place of symbol n, or 0 while it is sliding.
int CLevel_55_MG7::PlaceOf(int n) const {
    for (int q = 1; q <= kSymbols; ++q)
        if (!mSymbols[n - 1].Moving() && level_55_mg7::SamePlace(mSymbols[n - 1].current, Place(q)))
            return q;
    return 0;
}

void CLevel_55_MG7::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    GameStep(dt, cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_55_MG7::UpdateSymbol(SSymbolPiece& symbol, float dt) {
    if (symbol.progress > 0.0f) {
        // At 2 per second a slide takes about half a second. Its end copies the target, so
        // rounding cannot keep the piece off its goal.
        symbol.progress += 2.0f * dt;
        if (symbol.progress >= 1.0f) {
            symbol.current = symbol.target;
            symbol.progress = 0.0f;
        } else {
            symbol.current.x =
                symbol.start.x + symbol.progress * (symbol.target.x - symbol.start.x);
            symbol.current.z =
                symbol.start.z + symbol.progress * (symbol.target.z - symbol.start.z);
        }
    }
    if (symbol.model != nullptr) {
        symbol.model->SetPositionX3D(symbol.current.x);
        symbol.model->SetPositionZ3D(symbol.current.z);
    }
    // The glow fills or fades in a quarter of a second, and fades everywhere once the puzzle is
    // done.
    const bool glowing = level_55_mg7::SamePlace(symbol.current, symbol.goal) && sDone == 0;
    symbol.glow = std::clamp(symbol.glow + (glowing ? 4.0f : -4.0f) * dt, 0.0f, 1.0f);
}

void CLevel_55_MG7::UpdateButton(SSymbolButton& button, float dt, qmxgame::CMouseCursor* cursor) {
    button.previousUp = button.up;
    // The button counts as up until the pointer and the mouse button prove otherwise in this
    // update. Dragging the pointer off a held button therefore releases it, sound included.
    button.up = 1;
    button.hovered = 0;
    if (sStarted != 0 && button.mesh != nullptr && cursor != nullptr &&
        PointOnMesh(button.mesh, CursorPoint(cursor))) {
        button.hovered = 1;
        cursor->SetCursor(L"cur_click", 0);
        const bool wentDown = LeftButton(mGameCore, 1);
        if (wentDown || LeftButton(mGameCore, 2)) {
            button.up = 0;
            if (wentDown)
                PlaySound(L"55_Nazhimaem_na_knopku", 1.0f, 0.0f, 1);
        }
    }
    const float change = button.glowSpeed * dt;
    button.glow = std::clamp(button.glow + (button.hovered != 0 ? change : -change), 0.0f, 1.0f);
    if (button.previousUp == 0 && button.up == 1)
        PlaySound(L"55_Otpuskaem_nazhatuyu_knopku", 1.0f, 0.0f, 1);
}

void CLevel_55_MG7::Turn(SPlaceTriangle& triangle) {
    // Collects symbols that another triangle brought to a shared place. The other slot is emptied,
    // as a symbol left in two slots could later be moved by a triangle it is no longer on.
    for (int i = 0; i < 3; ++i) {
        if (triangle.slots[i] != nullptr)
            continue;
        for (SSymbolPiece** other : triangle.shared[i])
            if (*other != nullptr) {
                triangle.slots[i] = *other;
                *other = nullptr;
                break;
            }
    }
    // A goes to place C, B to A and C to B. For the first triangle, places 6, 5, 1, the symbol on
    // 6 slides to 1, the one on 5 to 6 and the one on 1 to 5. The slots change at once, ahead of
    // the slide.
    SSymbolPiece* a = triangle.slots[0];
    SSymbolPiece* b = triangle.slots[1];
    SSymbolPiece* c = triangle.slots[2];
    if (a != nullptr)
        a->MoveTo(triangle.places[2]);
    if (b != nullptr)
        b->MoveTo(triangle.places[0]);
    if (c != nullptr)
        c->MoveTo(triangle.places[1]);
    triangle.slots[0] = b;
    triangle.slots[1] = c;
    triangle.slots[2] = a;
}

void CLevel_55_MG7::GameStep(float dt, qmxgame::CMouseCursor* cursor) {
    sAllIdle = 1;
    for (SSymbolPiece& symbol : mSymbols) {
        UpdateSymbol(symbol, dt);
        if (symbol.progress > 0.0f)
            sAllIdle = 0;
    }
    for (SPlaceTriangle& triangle : mTriangles) {
        if (sDone != 0 || sSkipped != 0 || triangle.button == nullptr)
            continue;
        UpdateButton(*triangle.button, dt, cursor);
        // A press while any symbol is sliding is dropped, not queued. Starting a turn then would
        // set off from positions between places.
        if (triangle.button->WentDown() && sAllIdle != 0)
            Turn(triangle);
    }
    if (sDone != 0)
        return;
    for (const SSymbolPiece& symbol : mSymbols)
        if (!symbol.OnGoal())
            return;
    // Set before the action runs, so later updates return early and completion is reported once.
    sDone = 1;
    AddPassedMiniGame(L"B55_MG7");
    RunAction(L"a_Back_55_MG7_complete", 0, nullptr, -1);
}
