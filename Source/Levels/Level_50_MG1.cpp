/*
 * Runs a sliding puzzle: eight figures stand on nine linked cells, and a click sends a figure into
 * a free neighbouring cell. On entry the figures are bound first, then the cells are built from
 * their home positions, and only then is the start layout applied. GameStep advances slides and
 * reads clicks, while the figures report leaving or reaching home through static pointers to the
 * level's own counters. Those counters drive the door actions and, once every figure is home, the
 * completion action.
 */
#include "Levels/Level_50_MG1.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_50_mg1 {

// The number picks the door action and need not match the row: the seventh row has number 8 and
// the eighth has 7. The start layout counts rows, not these numbers.
struct SFigureNames {
    const wchar_t* model;
    const wchar_t* hover;
    const wchar_t* mesh;
    int number;
};

// The hover model of the kangaroo is spelt as the scene names it.
constexpr SFigureNames kFigureNames[CLevel_50_MG1::kFigures] = {
    {L"S_Orel", L"S_SelOrel", L"T_Orel", 1},
    {L"S_Medved", L"S_SelMedved", L"T_Medved", 2},
    {L"S_Slon", L"S_SelSlon", L"T_Slon", 3},
    {L"S_Kenguru", L"S_SleKenguru", L"T_Kenguru", 4},
    {L"S_Kit", L"S_SelKit", L"T_Kit", 5},
    {L"S_Pingvin", L"S_SelPingvin", L"T_Pingvin", 6},
    {L"S_Verblyud", L"S_SelVerblyud", L"T_Verblyud", 8},
    {L"S_Krokodil", L"S_SelKrokodil", L"T_Krokodil", 7},
};

// Cell n's links (1-based), in the order they are tried.
const std::vector<int> kCellLinks[CLevel_50_MG1::kCells] = {
    {2, 8}, {1, 3, 7}, {2, 4}, {3, 5}, {4, 6, 7}, {5, 9}, {2, 5, 9}, {1, 9}, {6, 7, 8},
};

// Cells 1..8 receive these figures (1-based) at the start.
constexpr int kStartFigures[CLevel_50_MG1::kFigures] = {7, 3, 5, 2, 1, 4, 8, 6};

// The ninth cell is no figure's home, so its position cannot be read from the scene like the
// others.
const Vec3 kFreeCellPosition{-92.0f, 0.0f, -67.0f};

}  // namespace level_50_mg1

Vec3 CLevel_50_MG1::SFigure::Position() const {
    return model != nullptr ? model->GetPosition3D() : home;
}

void CLevel_50_MG1::SFigure::PlaceAt(const Vec3& point) {
    if (model != nullptr)
        model->SetPosition3D(point);
    if (mesh != nullptr)
        mesh->SetPosition3D(point);
    if (hover != nullptr)
        hover->SetPosition3D(point);
}

// The comparison is exact. It holds because cells copy their positions from the homes and a slide
// ends on the cell's own position, not on an interpolated one.
bool CLevel_50_MG1::SFigure::AtHome() const {
    return model != nullptr && model->GetPosition3D() == home;
}

void CLevel_50_MG1::SFigure::StartMove(SCell* fromCell, SCell* toCell) {
    // Any value above zero marks the figure as moving; at zero Advance would return without doing
    // anything.
    progress = 0.0001f;
    from = fromCell;
    to = toCell;
    // The target is held from the start, so no second figure can be sent into it.
    to->figure = this;
    hovered = 0;
    // The model has not moved yet, so this still tells whether the figure is leaving its home.
    if (!AtHome())
        return;
    if (sPlaced != nullptr)
        --*sPlaced;
    if (sDoorOpen != nullptr)
        *sDoorOpen = 0;
    if (sDoorEvent != nullptr)
        *sDoorEvent = number;
}

void CLevel_50_MG1::SFigure::Advance(float dt) {
    if (progress <= 0.0f)
        return;
    progress += kSlideSpeed * dt;
    if (progress < 1.0f) {
        PlaceAt(from->position + (to->position - from->position) * progress);
        return;
    }
    PlaceAt(to->position);
    // The old cell is freed only on arrival. Until then the figure holds both cells, so with a
    // single empty cell no other figure can start.
    from->figure = nullptr;
    to->figure = this;
    progress = 0.0f;
    if (!AtHome())
        return;
    if (sPlaced != nullptr)
        ++*sPlaced;
    if (sDoorOpen != nullptr)
        *sDoorOpen = 1;
    if (sDoorEvent != nullptr)
        *sDoorEvent = number;
    pulse = 0.0001f;
}

CLevel_50_MG1::CLevel_50_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_50_MG1::~CLevel_50_MG1() {
    // Another level object may have taken over the pointers since; only the one they still point
    // to clears them.
    if (sPlaced == &mPlaced) {
        sDoorOpen = nullptr;
        sDoorEvent = nullptr;
        sPlaced = nullptr;
    }
    Release();
}

int CLevel_50_MG1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mActive = 0;
        mPlaced = 0;
        mDoorEvent = 0;
        mDoorOpen = 0;
        sDoorOpen = &mDoorOpen;
        sDoorEvent = &mDoorEvent;
        sPlaced = &mPlaced;
        BindFigures();
        BuildCells();
        ApplyStartLayout();
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B50MGActiveNow") == 1)
            mActive = 1;
        SetCustomRender(L"S_Orel", 1);
    } else if (SameName(name, L"a_start_b50mg")) {
        mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        mActive = 2;
    }
    return 1;
}

void CLevel_50_MG1::BindFigures() {
    for (int k = 0; k < kFigures; ++k) {
        const level_50_mg1::SFigureNames& names = level_50_mg1::kFigureNames[k];
        SFigure& figure = mFigures[k];
        figure = SFigure();
        figure.model = GetStaticObject(names.model);
        figure.hover = GetStaticObject(names.hover);
        figure.mesh = GetTMesh(names.mesh);
        figure.number = names.number;
        // Home is wherever the scene has the model at this moment, so this has to run before any
        // figure is moved to its start cell.
        figure.home = figure.Position();
    }
}

void CLevel_50_MG1::BuildCells() {
    for (int c = 0; c < kCells; ++c) {
        SCell& cell = mCells[c];
        cell = SCell();
        if (c < kFigures) {
            cell.position = mFigures[c].home;
            cell.figure = &mFigures[c];
            mFigures[c].PlaceAt(cell.position);
        } else {
            cell.position = level_50_mg1::kFreeCellPosition;
        }
        for (const int link : level_50_mg1::kCellLinks[c])
            cell.links.push_back(&mCells[link - 1]);
    }
}

void CLevel_50_MG1::ApplyStartLayout() {
    // The table names each figure once, so this replaces every occupant BuildCells set. Cell 1
    // gets figure 7 and cell 2 figure 3; no figure is given the cell with its own row number.
    for (int c = 0; c < kFigures; ++c) {
        SFigure& figure = mFigures[level_50_mg1::kStartFigures[c] - 1];
        mCells[c].figure = &figure;
        figure.PlaceAt(mCells[c].position);
    }
    mCells[kCells - 1].figure = nullptr;
    mPlaced = 0;
    for (const SFigure& figure : mFigures)
        if (figure.AtHome())
            ++mPlaced;
}

// Gives the 1-based cell of figure n, or 0 if it is in none. During a slide two cells hold the
// figure and the lower-numbered one is returned.
int CLevel_50_MG1::CellOf(int n) const {
    for (int c = 0; c < kCells; ++c)
        if (mCells[c].figure == &mFigures[n - 1])
            return c + 1;
    return 0;
}

CLevel_50_MG1::SCell* CLevel_50_MG1::FreeLink(const SCell& cell) const {
    for (SCell* link : cell.links)
        if (link->figure == nullptr)
            return link;
    return nullptr;
}

void CLevel_50_MG1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1)
        GameStep(dt, cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_50_MG1::GameStep(float dt, qmxgame::CMouseCursor* cursor) {
    for (SFigure& figure : mFigures) {
        figure.hovered = 0;
        if (figure.pulse <= 0.0f)
            continue;
        // A pulse climbs from 0.0001 to 1 in about half a second, then returns to zero, which
        // means off.
        figure.pulse += 2.0f * dt;
        if (figure.pulse >= 1.0f)
            figure.pulse = 0.0f;
    }
    const Vec3 point = CursorPoint(cursor);
    for (SCell& cell : mCells) {
        SFigure* figure = cell.figure;
        if (figure == nullptr)
            continue;
        // A sliding figure is advanced once, from the cell it leaves.
        if (figure->Moving()) {
            if (figure->from == &cell)
                figure->Advance(dt);
            continue;
        }
        SCell* free = FreeLink(cell);
        if (free == nullptr || cursor == nullptr || !PointOnMesh(figure->mesh, point))
            continue;
        figure->hovered = 1;
        cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mGameCore, 4)) {
            figure->StartMove(&cell, free);
            PlaySound(L"50_Peremeschaetsya_figurka", 1.0f, 0.0f, 1);
        }
    }
    // The event is a figure's number, with zero for none. It is handled before the completion
    // test, so the last figure's door opens before the completion action runs.
    if (mDoorEvent >= 1 && mDoorEvent <= kFigures) {
        if (mDoorOpen != 0) {
            PlaySound(L"50_Figurka_podsvetilas", 1.0f, 0.0f, 1);
            RunAction(qmxcore::FormatWide(L"a_open_door_b50mg_%.2d", mDoorEvent), 0, nullptr, -1);
        } else {
            RunAction(qmxcore::FormatWide(L"a_close_door_b50mg_%.2d", mDoorEvent), 0, nullptr, -1);
        }
        mDoorEvent = 0;
    }
    if (mPlaced == kFigures) {
        RunAction(L"a_Back_50_MG1_complete", 0, nullptr, -1);
        mActive = 0;
    }
}
