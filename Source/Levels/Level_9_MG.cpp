/*
 * Runs a puzzle in which seven chips slide along five crossing tracks until seven target meshes
 * are covered. The a_back_start action rebuilds the board from the tables below, and
 * Level_9_MG_Start lets UpdateLevel pass frames to UpdateBoard. There a press grabs a chip, enough
 * pointer movement picks a track and gathers the chips on it, further movement slides them
 * together, and Drop lets them glide to track points. The methods share mBoard: its state is 0
 * when idle and 4 when solved, and its dragState is 0 when free, 2 while dragging and 3 while
 * gliding. TestCompletion sets the solved state, and UpdateLevel then fires the final effect once.
 */
#include "Levels/Level_9_MG.h"

#include <algorithm>

#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace {

constexpr int kChipCount = 7;
// Chips follow the drag only once the pointer has moved this far from the press.
constexpr float kEngageDistance = 25.0f;
// Glide progress per second, so a return lasts 0.2 s.
constexpr float kReturnRate = 5.0f;

// Points are (x, z) pairs with y taken as 0. A closed track joins its last point to its first, so
// indices on it wrap.
struct STrackData {
    bool closed;
    std::vector<std::pair<float, float>> points;
};

const std::vector<STrackData>& TrackData() {
    static const std::vector<STrackData> tracks = {
        {false, {{5, 345}, {5, 260}, {5, 160}, {5, 60}, {5, -40}, {5, -135}, {5, -225}}},
        {false, {{254, 186}, {183, 151}, {101, 105}, {4, 54}, {-91, 10}, {-176, -34}, {-253, -76}}},
        {false, {{254, -72}, {186, -33}, {101, 10}, {5, 54}, {-94, 110}, {-179, 145}, {-258, 180}}},
        {true, {{5, 264}, {184, 152}, {187, -34}, {5, -142}, {-177, -35}, {-179, 144}}},
        {true, {{5, 165}, {102, 106}, {102, 11}, {6, -49}, {-91, 10}, {-94, 110}}},
    };
    return tracks;
}

// A crossing: the mesh marks its area and tracks lists the indices into TrackData() that can be
// taken from it. Reordering TrackData() means renumbering these lists and the two chip tables
// below.
struct SNodeData {
    const wchar_t* mesh;
    std::vector<int> tracks;
};

const std::vector<SNodeData>& NodeData() {
    static const std::vector<SNodeData> nodes = {
        {L"T_Prod_05", {0, 1, 2}}, {L"T_Prod_07", {0, 4}}, {L"T_Prod_08", {1, 4}},
        {L"T_Prod_11", {2, 4}},    {L"T_Prod_09", {0, 4}}, {L"T_Prod_12", {1, 4}},
        {L"T_Prod_10", {2, 4}},    {L"T_Prod_03", {0, 3}}, {L"T_Prod_14", {1, 3}},
        {L"T_Prod_17", {2, 3}},    {L"T_Prod_16", {0, 3}}, {L"T_Prod_19", {1, 3}},
        {L"T_Prod_02", {2, 3}},
    };
    return nodes;
}

// Entry n is a track that passes through target n of TargetNames(). PlaceSolved moves chips
// without setting their tracks, so these values are what a board restored as solved holds.
constexpr int kFirstChipTrack[kChipCount] = {0, 4, 1, 4, 4, 1, 2};
// (track, point) per chip.
constexpr int kStartLayout[kChipCount][2] = {{0, 1}, {1, 1}, {2, 0}, {0, 6},
                                             {0, 4}, {1, 5}, {2, 5}};

qmxgame::CTriangleObject3D* NodeMesh(const CLevel_9_MG::SNode& node) {
    return static_cast<qmxgame::CTriangleObject3D*>(node.mesh.Object);
}

}  // namespace

CLevel_9_MG::CLevel_9_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_9_MG::~CLevel_9_MG() {
    Release();
}

const std::vector<std::wstring>& CLevel_9_MG::TargetNames() {
    // The inner ring and the centre.
    static const std::vector<std::wstring> names = {L"T_Prod_05", L"T_Prod_07", L"T_Prod_08",
                                                    L"T_Prod_11", L"T_Prod_09", L"T_Prod_12",
                                                    L"T_Prod_10"};
    return names;
}

int CLevel_9_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_Fishka_01", 1);
        // The order matters: BuildBoard appends to the board's lists, so they must be empty, and
        // both placements need the tracks, targets and chips it creates.
        ResetBoard();
        BuildBoard();
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"Level_9_MG_Complete") == 1)
            PlaceSolved();
        else
            ApplyStartLayout();
        // Drop puts chips back to lastPosition, so it has to hold real positions before the first
        // drag.
        for (int n = 0; n < static_cast<int>(mBoard.chips.size()); ++n)
            mBoard.lastPosition[n] = mBoard.chips[n].GetPosition();
    } else if (SameName(name, L"Level_9_MG_Start")) {
        mBoard.state = 1;
    } else if (SameName(name, L"Level_10_MG_Stop_Render")) {
        mBoard.hidden = 1;
    } else if (SameName(name, L"Level_10_MG_Stop")) {
        mBoard.state = 0;
    } else if (SameName(name, L"a_skip")) {
        // Recorded here as well as in TestCompletion, so a skip counts even if the coverage test
        // fails, as it does when a target is missing.
        AddPassedMiniGame(L"B9_MG");
        PlaceSolved();
        TestCompletion();
    }
    return 1;
}

// Without a cursor the whole update is left out, including the base class's.
void CLevel_9_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr)
        return;
    if (mBoard.state != 0 && mBoard.state != 4)
        UpdateBoard(dt, cursor);
    // The state stays 4 from frame to frame, so solvedSignalled is what keeps the final effect
    // from running again.
    if (mBoard.state == 4 && mBoard.solvedSignalled == 0) {
        mBoard.solvedSignalled = 1;
        RunAction(L"Level_9_MG_Final_Effect", 0, nullptr, -1);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

// The chips are drawn together when the first chip's record comes up, which gives them one place
// in the scene's draw order.
void CLevel_9_MG::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    if (qmxcore::CompareNoCase(record.NameModel, L"S_Fishka_01") != 0)
        return;
    for (SFishka& chip : mBoard.chips)
        chip.Render();
}

void CLevel_9_MG::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

void CLevel_9_MG::ResetBoard() {
    mBoard = SChipBoard();
}

void CLevel_9_MG::BuildBoard() {
    for (const STrackData& data : TrackData()) {
        SSpline track;
        for (const auto& [x, z] : data.points)
            track.AddPoint({x, 0.0f, z});
        track.SetClosed(data.closed ? 1 : 0);
        mBoard.tracks.push_back(track);
    }
    for (const SNodeData& data : NodeData()) {
        SNode node;
        node.mesh.Set(GetTMesh(data.mesh));
        node.tracks = data.tracks;
        mBoard.nodes.push_back(node);
    }
    for (const std::wstring& name : TargetNames())
        mBoard.targets.push_back(GetTMesh(name));
    // Object names count from 01 while the vectors count from 0: k = 3 binds S_Fishka_03 and takes
    // kFirstChipTrack[2].
    for (int k = 1; k <= kChipCount; ++k) {
        SFishka chip;
        chip.Reset();
        chip.SetModels(GetStaticObject(qmxcore::FormatWide(L"S_Fishka_%.2d", k)),
                       GetStaticObject(qmxcore::FormatWide(L"A_Podsvetka_%.2d", k)),
                       GetTMesh(qmxcore::FormatWide(L"T_Podsvetka_%.2d", k)));
        chip.SetActive(1);
        mBoard.chips.push_back(chip);
        mBoard.chipTrack.push_back(kFirstChipTrack[k - 1]);
    }
    mBoard.returnStart.assign(kChipCount, Vec3{});
    mBoard.returnEnd.assign(kChipCount, Vec3{});
    mBoard.lastPosition.assign(kChipCount, Vec3{});
    mBoard.pointOffset.assign(kChipCount, 0);
}

void CLevel_9_MG::PlaceSolved() {
    const size_t count = std::min(mBoard.targets.size(), mBoard.chips.size());
    for (size_t n = 0; n < count; ++n) {
        if (mBoard.targets[n] != nullptr)
            mBoard.chips[n].SetPosition(mBoard.targets[n]->GetPosition3D());
    }
}

void CLevel_9_MG::ApplyStartLayout() {
    for (int n = 0; n < kChipCount && n < static_cast<int>(mBoard.chips.size()); ++n) {
        const int track = kStartLayout[n][0];
        mBoard.chips[n].SetPosition(mBoard.tracks[track].GetPoint(kStartLayout[n][1]));
        mBoard.chipTrack[n] = track;
    }
}

// Any chip may cover any target, as the chips are interchangeable. A null target makes the board
// unsolvable instead of being passed over.
bool CLevel_9_MG::TestCompletion() {
    for (qmxgame::CTriangleObject3D* target : mBoard.targets) {
        if (target == nullptr)
            return false;
        const bool covered = std::any_of(
            mBoard.chips.begin(), mBoard.chips.end(),
            [&](const SFishka& chip) { return target->PickOrthoPointY(chip.GetPosition()); });
        if (!covered)
            return false;
    }
    AddPassedMiniGame(L"B9_MG");
    mBoard.state = 4;
    // UpdateBoard no longer runs in state 4, so a highlight left on would stay lit.
    for (SFishka& chip : mBoard.chips)
        chip.SetHighlight(0);
    return true;
}

void CLevel_9_MG::UpdateBoard(float dt, qmxgame::CMouseCursor* cursor) {
    SChipBoard& b = mBoard;
    for (SFishka& chip : b.chips)
        chip.Update(dt, cursor);

    if (b.dragState == 3) {
        // At 0.05 s per frame the parameter goes up by 0.25. Capping it at 1 makes the last blend
        // land exactly on returnEnd, and the return below keeps input out until the glide is over.
        b.returnParam += kReturnRate * dt;
        if (b.returnParam > 1.0f) {
            b.returnParam = 1.0f;
            b.dragState = 0;
        }
        const int track = b.chipTrack[b.dragged];
        for (size_t n = 0; n < b.chips.size(); ++n) {
            if (b.chipTrack[n] == track)
                b.chips[n].SetPosition(b.returnStart[n] * (1.0f - b.returnParam) +
                                       b.returnEnd[n] * b.returnParam);
        }
        return;
    }
    // A solved board takes no more input, not even in the frame it is solved.
    if (b.dragState != 2 && TestCompletion())
        return;

    Vec3 point;
    cursor->GetPosition3D(point, 1);
    const qmxcore::CInputSystem* input = mGameCore->GetInputSystem();
    const bool pressed = input != nullptr && input->IsButton(0, 1);
    const bool released = input != nullptr && input->IsButton(0, 4);

    if (pressed) {
        // The loop has no break: where hit meshes overlap, the chip with the highest index is the
        // one grabbed.
        for (int n = 0; n < static_cast<int>(b.chips.size()); ++n) {
            if (b.chips[n].HitTest(point) == 0)
                continue;
            b.dragged = n;
            b.dragState = 2;
            b.engaged = 0;
            b.grabPoint = point;
            // Keeps the chip at the same distance from the pointer, so it does not jump to be
            // centred under it.
            b.grabOffset = point - b.chips[n].GetPosition();
        }
    }
    if (b.dragState != 2)
        return;

    // Until the pointer has moved far enough no chip has been touched, so a release here ends the
    // drag without a glide.
    if (b.engaged == 0) {
        if (released) {
            b.dragState = 0;
            return;
        }
        if (qmxmath::Distance(b.grabPoint, point) <= kEngageDistance)
            return;
        b.engaged = 1;
        // ChooseTrack must come first, as it sets the dragged chip's track that GatherChips is
        // called with.
        ChooseTrack(point);
        GatherChips(b.chipTrack[b.dragged]);
    }
    if (released) {
        Drop();
        return;
    }

    const int t = b.chipTrack[b.dragged];
    const SSpline& track = b.tracks[t];
    int projectedEnd = 0;
    // The track position is found in three parts: the wanted point is projected onto the track,
    // held at an open end, then expressed as segment seg plus a fraction s along it.
    Vec3 proj = track.ProjectPoint(point - b.grabOffset, projectedEnd);
    int atEnd = track.ClampToEnds(proj);
    const float s = std::min(track.GetSegmentParam(proj), 1.0f);
    const int seg = track.FindSegment(proj);
    for (int n = 0; n < static_cast<int>(b.chips.size()); ++n) {
        if (n == b.dragged || b.chipTrack[n] != t)
            continue;
        // Other chips keep their distance in points, not in length. On track 0, with the dragged
        // chip at z 135, seg is 2 and s is 0.25; a chip one point ahead goes to 60 * 0.75 + (-40)
        // * 0.25 = 35.
        const int first = b.pointOffset[n] + seg;
        Vec3 moved = track.GetPoint(first) * (1.0f - s) + track.GetPoint(first + 1) * s;
        // One chip at the end of an open track ends the drag for the whole row. The loop still
        // finishes, so the chips move by the same step before Drop takes it back.
        if (track.ClampToEnds(moved) == 1)
            atEnd = 1;
        // Saved before the move, so Drop can undo this step.
        b.lastPosition[n] = b.chips[n].GetPosition();
        b.chips[n].SetPosition(moved);
        if (atEnd == 0 && (track.IsValidIndex(first) == 0 || track.IsValidIndex(first + 1) == 0))
            atEnd = 1;
    }
    // Pulls the pointer back onto the track, at the distance it had when the chip was grabbed.
    cursor->SetPosition3D(proj + b.grabOffset, 1);
    b.lastPosition[b.dragged] = b.chips[b.dragged].GetPosition();
    b.chips[b.dragged].SetPosition(proj);
    if (atEnd == 1)
        Drop();
}

// Among the tracks crossing under the grab point, takes the one along which the pointer has
// travelled furthest. Pulling from the centre to (5, 90) scores 30 on track 0 and about 18 on
// tracks 1 and 2, so track 0 wins. Outside the node meshes, or if the scores are all zero, the
// chip keeps its track.
void CLevel_9_MG::ChooseTrack(const Vec3& point) {
    SChipBoard& b = mBoard;
    float best = 0.0f;
    for (const SNode& node : b.nodes) {
        const qmxgame::CTriangleObject3D* mesh = NodeMesh(node);
        if (mesh == nullptr || !mesh->PickOrthoPointY(b.grabPoint))
            continue;
        for (int t : node.tracks) {
            const float score = b.tracks[t].GetDistanceToNearestPoint(point - b.grabOffset);
            if (score > best) {
                best = score;
                b.chipTrack[b.dragged] = t;
            }
        }
    }
}

// Moves chips found in the track's node meshes onto track t and snaps them to its nearest point,
// as crossing tracks have slightly different points there. Chips elsewhere keep their track, and
// still take part if it is already t.
void CLevel_9_MG::GatherChips(int t) {
    SChipBoard& b = mBoard;
    const SSpline& track = b.tracks[t];
    for (const SNode& node : b.nodes) {
        const qmxgame::CTriangleObject3D* mesh = NodeMesh(node);
        if (mesh == nullptr ||
            std::find(node.tracks.begin(), node.tracks.end(), t) == node.tracks.end())
            continue;
        for (size_t n = 0; n < b.chips.size(); ++n) {
            const Vec3 position = b.chips[n].GetPosition();
            if (!mesh->PickOrthoPointY(position))
                continue;
            b.chipTrack[n] = t;
            b.chips[n].SetPosition(track.GetPoint(track.FindNearestPoint(position)));
        }
    }
    // Measured after the snap, so the offsets are whole steps between track points. The dragged
    // chip's own offset is 0, and chips behind it get negative ones.
    const int base = track.FindNearestPoint(b.chips[b.dragged].GetPosition());
    for (size_t n = 0; n < b.chips.size(); ++n)
        b.pointOffset[n] = track.FindNearestPoint(b.chips[n].GetPosition()) - base;
}

// Ends a drag for the chips on the dragged chip's track: they go back to lastPosition, then
// UpdateBoard glides them to the nearest track point. On track 0 a chip let go at z 100, between
// 160 and 60, ends at 60.
void CLevel_9_MG::Drop() {
    SChipBoard& b = mBoard;
    PlaySound(L"09_Otpuskaem_shar", 1.0f, 0.0f, 1);
    b.returnParam = 0.0f;
    b.dragState = 3;
    b.grabOffset = Vec3{};
    const int t = b.chipTrack[b.dragged];
    const SSpline& track = b.tracks[t];
    for (size_t n = 0; n < b.chips.size(); ++n) {
        if (b.chipTrack[n] != t)
            continue;
        b.chips[n].SetPosition(b.lastPosition[n]);
        b.returnStart[n] = b.chips[n].GetPosition();
        b.returnEnd[n] = track.GetPoint(track.FindNearestPoint(b.returnStart[n]));
    }
}
