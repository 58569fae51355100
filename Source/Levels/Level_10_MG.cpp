/*
 * Runs a board puzzle where cells are lit in one chain: each click must hit a cell of the kind now
 * due that touches the last one, and a wrong click clears the chain. The start action must build
 * the board before the run action sets it going. Each frame fades cells, moves arrows, checks for
 * completion and then takes either input or an automatic solving step. Drawing hangs on a single
 * template object, whose render call draws all tiles and arrows.
 */
#include "Levels/Level_10_MG.h"

#include <algorithm>
#include <cstdlib>

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_10_mg {

// The index is a direction number shared with DirectionStep and with kSteps in
// PlaceDirectionArrows; all three must keep the order up, right, down, left.
constexpr const wchar_t* kDirectionArrows[4] = {L"S_StrelkaUp", L"S_StrelkaRight", L"S_StrelkaDown",
                                                L"S_StrelkaLeft"};
// The first kind arrow has no model: kind 0 shows none.
constexpr const wchar_t* kKindArrows[4] = {nullptr, L"S_StrelkaProgres_01", L"S_StrelkaProgres_02",
                                           L"S_StrelkaProgres_03"};
constexpr const wchar_t* kClickSound = L"10_Klikaem_po_fishke";

Vec3 DirectionStep(int direction) {
    switch (direction) {
        case 0:
            return {0.0f, 0.0f, 1.0f};
        case 1:
            return {1.0f, 0.0f, 0.0f};
        case 2:
            return {0.0f, 0.0f, -1.0f};
        default:
            return {-1.0f, 0.0f, 0.0f};
    }
}

}  // namespace level_10_mg

// Restarts both the fade and the creep, so nothing is left over from the time the arrow was
// hidden.
void CLevel_10_MG::SArrow::Show() {
    visible = 1;
    offset = 0.0f;
    t = 0.0f;
    if (model != nullptr)
        model->SetAlpha(0.0f);
}

// Fades in over 1/7 s, then creeps 5 units along its direction every half second.
void CLevel_10_MG::SArrow::Advance(float dt) {
    t += 7.0f * dt;
    if (t < 1.0f) {
        if (model != nullptr)
            model->SetAlpha(t);
        return;
    }
    t = 1.0f;
    offset += 10.0f * dt;
    // At dt = 0.04 the offset grows by 0.4 a frame: 4.8 stays, 5.2 jumps back to 0 and the creep
    // begins again.
    if (offset > 5.0f)
        offset = 0.0f;
    if (model != nullptr)
        model->SetPosition3D(base + level_10_mg::DirectionStep(direction) * offset);
}

CLevel_10_MG::CLevel_10_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_10_MG::~CLevel_10_MG() {
    Release();
}

int CLevel_10_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_Shablon", 1);
        ResetBoard();
        FillBoard();
    } else if (SameName(name, L"Level_10_MG_Start")) {
        mBoard.state = kRunning;
    } else if (SameName(name, L"Level_10_MG_Stop")) {
        mBoard.state = kStopped;
    } else if (SameName(name, L"Level_10_MG_Stop_Render")) {
        mBoard.hidden = 1;
    } else if (SameName(name, L"a_skip")) {
        AddPassedMiniGame(L"B10_MG");
        mBoard.state = kAutoSolve;
        // Clears the player's own chain, so the automatic solution does not build on a
        // half-finished one.
        ResetChain();
    }
    return 1;
}

// Replaces the whole board, which also drops every model and mesh pointer; FillBoard must follow
// to fetch them again.
void CLevel_10_MG::ResetBoard() {
    mBoard = STileBoard();
    mBoard.kinds[0].visible = 1;
}

void CLevel_10_MG::FillBoard() {
    for (int n = 1; n <= kTiles; ++n) {
        // Object numbers follow kPath, so tile n belongs to the cell at step n of the path.
        SCell& cell = mBoard.cells[kPath[n - 1][0]][kPath[n - 1][1]];
        cell.mesh = GetTMesh(qmxcore::FormatWide(L"T_Paz_%.2d", n));
        cell.model = GetStaticObject(qmxcore::FormatWide(L"A_Paz_%.2d", n));
        if (cell.model != nullptr)
            cell.model->SetAlpha(cell.alpha);
        // Kinds repeat along the path, so following it meets the due kind at each step. With
        // kKinds at 4, tiles 1 to 5 get kinds 0, 1, 2, 3, 0.
        cell.kind = (n - 1) % kKinds;
    }
    SCell& centre = mBoard.cells[2][2];
    centre.lit = 1;
    // Keeps the centre lit when ResetChain clears the other cells.
    centre.fixed = 1;
    for (int d = 0; d < 4; ++d) {
        SArrow& arrow = mBoard.directions[d];
        arrow.model = GetStaticObject(level_10_mg::kDirectionArrows[d]);
        arrow.direction = d;
    }
    for (int k = 0; k < kKinds; ++k) {
        SArrow& arrow = mBoard.kinds[k];
        if (level_10_mg::kKindArrows[k] != nullptr)
            arrow.model = GetStaticObject(level_10_mg::kKindArrows[k]);
        arrow.direction = 1;
    }
    for (SArrow* group : {mBoard.directions, mBoard.kinds})
        for (int a = 0; a < 4; ++a) {
            SArrow& arrow = group[a];
            if (arrow.model == nullptr)
                continue;
            // Advance adds its offset to this resting position, so it is read here, before any
            // creep has moved the model.
            arrow.base = arrow.model->GetPosition3D();
            arrow.model->SetRender2D(0);
        }
}

// Without a cursor the scene is not running at all: not even the base update.
void CLevel_10_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr)
        return;
    if (mBoard.state != kStopped && mBoard.state != kSolved)
        UpdateBoard(dt, cursor);
    // Checked after UpdateBoard, so the final action starts in the same frame the board is solved.
    // The flag keeps it from running again on later frames.
    if (mBoard.state == kSolved && mBoard.solvedSignalled == 0) {
        mBoard.solvedSignalled = 1;
        RunAction(L"Level_10_MG_Final_Effect", 0, nullptr, -1);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_10_MG::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

bool CLevel_10_MG::AllDone() const {
    for (const auto& row : mBoard.cells)
        for (const SCell& cell : row)
            if (!cell.Done())
                return false;
    return true;
}

// Turns true as soon as the last cell is clicked, whereas AllDone also waits for the cells to
// finish fading in.
bool CLevel_10_MG::AllLit() const {
    for (const auto& row : mBoard.cells)
        for (const SCell& cell : row)
            if (cell.lit == 0)
                return false;
    return true;
}

void CLevel_10_MG::UpdateBoard(float dt, qmxgame::CMouseCursor* cursor) {
    for (auto& row : mBoard.cells)
        for (SCell& cell : row) {
            // Lighting takes a third of a second and going dark a fifth. Clicks change only lit;
            // alpha catches up here.
            if (cell.lit != 0)
                cell.alpha = std::min(1.0f, cell.alpha + 3.0f * dt);
            else
                cell.alpha = std::max(0.0f, cell.alpha - 5.0f * dt);
            if (cell.model != nullptr)
                cell.model->SetAlpha(cell.alpha);
        }
    // Hidden arrows advance as well, which does no harm because Show resets their progress.
    for (SArrow& arrow : mBoard.directions)
        arrow.Advance(dt);
    for (SArrow& arrow : mBoard.kinds)
        arrow.Advance(dt);
    if (AllDone()) {
        AddPassedMiniGame(L"B10_MG");
        mBoard.state = kSolved;
        return;
    }
    // Returning here keeps mouse clicks out of the chain while the board solves itself.
    if (mBoard.state == kAutoSolve) {
        AutoSolveStep(dt);
        return;
    }
    const bool released = LeftButton(mGameCore, 4);
    const Vec3 point = CursorPoint(cursor);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            if (!PointOnMesh(mBoard.cells[r][c].mesh, point))
                continue;
            if (released)
                Click(r, c);
            cursor->SetCursor(2, 0);
        }
}

// The first cell of the path not yet fully lit is lit, a little faster than a click lights it.
void CLevel_10_MG::AutoSolveStep(float dt) {
    for (const auto& at : kPath) {
        SCell& cell = mBoard.cells[at[0]][at[1]];
        if (cell.Done())
            continue;
        cell.lit = 1;
        PlaySound(level_10_mg::kClickSound, 1.0f, 0.0f, 1);
        // Comes on top of the 3 per second UpdateBoard gives a lit cell, about 8.1 in total, so
        // each cell takes roughly an eighth of a second.
        cell.alpha = std::min(1.0f, cell.alpha + 3.0f * 1.7f * dt);
        if (cell.model != nullptr)
            cell.model->SetAlpha(cell.alpha);
        return;
    }
}

void CLevel_10_MG::Click(int row, int column) {
    SCell& cell = mBoard.cells[row][column];
    const bool first = mBoard.lastRow < 0;
    // Exactly one step along a row or column: from (2,3), cell (2,4) gives 1 and passes, while the
    // diagonal (3,4) gives 2 and fails.
    const bool next = std::abs(row - mBoard.lastRow) + std::abs(column - mBoard.lastColumn) == 1;
    if (cell.kind == mBoard.kindDue && (first || next)) {
        mBoard.lastRow = row;
        mBoard.lastColumn = column;
        cell.lit = 1;
        mBoard.chain.emplace_back(row, column);
        PlaceDirectionArrows(row, column);
        // Must follow setting lit, because AdvanceKind asks AllLit whether this was the last cell.
        AdvanceKind();
    } else {
        // The wrong cell does not begin a new chain. The next click may be anywhere but has to be
        // of kind 0.
        ResetChain();
    }
    PlaySound(level_10_mg::kClickSound, 1.0f, 0.0f, 1);
}

void CLevel_10_MG::PlaceDirectionArrows(int row, int column) {
    const SCell& clicked = mBoard.cells[row][column];
    const Vec3 at = clicked.model != nullptr ? clicked.model->GetPosition3D() : Vec3{};
    // Arrow d points to the neighbour (row + dr, column + dc).
    constexpr int kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // By these steps the row index grows to the right and the column index downwards, so up means
    // column - 1.
    for (int d = 0; d < 4; ++d) {
        SArrow& arrow = mBoard.directions[d];
        arrow.base = at;
        if (arrow.model != nullptr)
            arrow.model->SetPosition3D(at);
        const int r = row + kSteps[d][0];
        const int c = column + kSteps[d][1];
        // The bounds are tested first, so the cell is read only for a neighbour that exists.
        const bool open = r >= 0 && r < kSize && c >= 0 && c < kSize && !mBoard.cells[r][c].Done();
        if (open)
            arrow.Show();
        else
            arrow.visible = 0;
    }
}

void CLevel_10_MG::AdvanceKind() {
    // With no cell left to light, the due kind and its arrow stay as they are during the last
    // fade.
    if (AllLit())
        return;
    mBoard.kindDue = (mBoard.kindDue + 1) % kKinds;
    for (SArrow& arrow : mBoard.kinds)
        arrow.visible = 0;
    mBoard.kinds[mBoard.kindDue].Show();
}

// Clears lit but leaves alpha alone, so the cells fade out over the next frames instead of
// vanishing.
void CLevel_10_MG::ResetChain() {
    PlaySound(L"10_Snimaetsya_podsvetka", 1.0f, 0.0f, 1);
    mBoard.lastRow = -1;
    mBoard.lastColumn = -1;
    mBoard.chain.clear();
    for (SArrow& arrow : mBoard.directions)
        arrow.visible = 0;
    for (auto& row : mBoard.cells)
        for (SCell& cell : row)
            if (cell.fixed == 0)
                cell.lit = 0;
    mBoard.kindDue = 0;
    for (SArrow& arrow : mBoard.kinds)
        arrow.visible = 0;
    mBoard.kinds[0].Show();
}

void CLevel_10_MG::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    // Other objects need only the base drawing. Once hidden is set, the template no longer draws
    // the board either.
    if (!SameName(record.NameModel, L"S_Shablon") || mBoard.hidden != 0)
        return;
    for (auto& row : mBoard.cells)
        for (SCell& cell : row)
            if (cell.model != nullptr)
                cell.model->Render();
    for (SArrow* group : {mBoard.directions, mBoard.kinds})
        for (int a = 0; a < 4; ++a)
            if (group[a].visible != 0 && group[a].model != nullptr)
                group[a].model->Render();
}
