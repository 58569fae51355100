/*
 * Runs a puzzle of four columns with four turning sections each, solved column by column when all
 * sections show frame 0. A click or the skip calls Turn, which only sets a target; BoardStep walks
 * the frames towards it at a fixed tick rate. ColumnTest then looks for finished columns, locks
 * them and runs their win action. Sections react to clicks only after the start action has enabled
 * them.
 */
#include "Levels/Level_25.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace level_25 {

// Frames by column, sections 1..4.
constexpr uint8_t kStartLayout[CLevel_25::kSections] = {0, 4,  8, 12, 12, 0, 4,  8,
                                                        8, 12, 0, 4,  4,  8, 12, 0};
// Picked by column, which Turn gets as index / 4.
const wchar_t* const kTurnSounds[CLevel_25::kColumns] = {
    L"25_Povorachivaem_L1", L"25_Povorachivaem_L2", L"25_Povorachivaem_R1", L"25_Povorachivaem_R2"};

}  // namespace level_25

CLevel_25::CLevel_25(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_25::~CLevel_25() {
    Release();
}

int CLevel_25::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_MebelPalm2", 1);
        // The reset clears the model and mesh pointers, so it must come before the binding below.
        ResetBoard();
        for (int column = 1; column <= kColumns; ++column)
            for (int section = 1; section <= 4; ++section) {
                // Names count from 1 and the arrays from 0: column 2, section 3 becomes 4 * 1 + 2
                // = 6.
                const int index = 4 * (column - 1) + (section - 1);
                for (int f = 0; f < kFrames; ++f)
                    mSections[index].models[f] = GetStaticObject(
                        qmxcore::FormatWide(L"S_ST%d_Sec_%d_%.2d", column, section, f + 1));
                mMeshes[index] = GetTMesh(qmxcore::FormatWide(L"TM_ST%d_Sec_%d", column, section));
            }
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B25_MG_not_complite") == 1)
            for (int index = 0; index < kSections; ++index) {
                mSections[index].current = level_25::kStartLayout[index];
                // With current and target equal the section stands still; a difference would make
                // BoardStep start turning it.
                mSections[index].target = level_25::kStartLayout[index];
            }
    } else if (SameName(name, L"a_skip")) {
        // Only a flag is set here. BoardStep does the turning over the following ticks, and
        // UpdateLevel stops taking clicks meanwhile.
        mSkip = 1;
    } else if (SameName(name, L"B25_MG_start_game")) {
        for (uint8_t& enabled : mEnabled)
            enabled = 1;
    }
    return 1;
}

void CLevel_25::ResetBoard() {
    for (SSection& section : mSections)
        section = SSection();
    for (auto& mesh : mMeshes)
        mesh = nullptr;
    for (uint8_t& enabled : mEnabled)
        enabled = 0;
    mTickTimer = 0.0f;
    mTickRate = 12.5f;
    mSkip = 0;
    mSkipCountdown = 0;
}

void CLevel_25::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor != nullptr && mSkip == 0)
        InputStep(cursor);
    BoardStep(dt);
    ColumnTest();
    UpdateFixedStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_25::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

// Sets a target four frames ahead, wrapping to 0 past the last frame. From frame 4 the target is
// 8, which BoardStep reaches in four ticks. Callers must check that the section is idle first,
// since current is set to the old target and a turn in progress would jump.
void CLevel_25::Turn(int index) {
    SSection& section = mSections[index];
    section.current = section.target;
    section.target = static_cast<uint8_t>(section.current + 4);
    if (section.target >= kFrames)
        section.target = 0;
    PlaySound(level_25::kTurnSounds[index / 4], 1.0f, 0.0f, 1);
}

void CLevel_25::InputStep(qmxgame::CMouseCursor* cursor) {
    for (int index = 0; index < kSections; ++index) {
        if (mEnabled[index] == 0 || !mSections[index].Idle() ||
            !PointOnMesh(mMeshes[index], CursorPoint(cursor)))
            continue;
        cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mGameCore, 1))
            Turn(index);
    }
}

void CLevel_25::BoardStep(float dt) {
    // At a rate of 12.5 a tick comes about every 0.08 seconds. The timer is set to zero rather
    // than reduced by 1, so a long frame still gives a single step.
    mTickTimer += mTickRate * dt;
    if (mTickTimer <= 1.0f)
        return;
    mTickTimer = 0.0f;
    // The skip turns every idle section that is not on frame 0, then waits ten ticks before the
    // next round. A turn needs four ticks, so the sections are at rest again by then.
    if (mSkip != 0 && mSkipCountdown == 0) {
        for (int index = 0; index < kSections; ++index)
            if (mSections[index].Idle() && mSections[index].current != 0)
                Turn(index);
        mSkipCountdown = 10;
    }
    if (mSkipCountdown > 0)
        --mSkipCountdown;
    for (int index = 0; index < kSections; ++index) {
        if (mEnabled[index] == 0)
            continue;
        SSection& section = mSections[index];
        // The flag is taken before the step, so it stays set for the tick that reaches the target.
        // Going from 7 to 8 leaves it at 1, and the next tick clears it.
        section.moving = section.current != section.target ? 1 : 0;
        // The wrap after the last frame leads to 0, the same target that Turn sets there.
        if (section.moving != 0)
            section.current = static_cast<uint8_t>((section.current + 1) % kFrames);
    }
}

void CLevel_25::ColumnTest() {
    for (int column = 0; column < kColumns; ++column) {
        bool set = true;
        for (int index = 4 * column; index < 4 * column + 4; ++index)
            set = set && mEnabled[index] != 0 && mSections[index].Idle() &&
                  mSections[index].current == 0;
        if (!set)
            continue;
        // Disabling the column makes the test above fail from now on, so its win action runs once.
        // It also shuts the sections out of input and stepping.
        for (int index = 4 * column; index < 4 * column + 4; ++index)
            mEnabled[index] = 0;
        RunAction(qmxcore::FormatWide(L"B25_win_column_%d", column + 1), 0, nullptr, -1);
    }
}
