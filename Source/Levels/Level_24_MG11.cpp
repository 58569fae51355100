/*
 * Runs a game of matching pairs in which tiles are turned over two at a time. Clicks found in
 * GameStep go to Pick, which records the first and second tile; after a reveal delay Judge either
 * locks the pair or turns both back. Two timers, mPause and mReveal, hold input back while
 * animations play. Tile objects are bound on a_back_start and dropped in UnLoad, while the
 * sparkles are created in Load and owned here.
 */
#include "Levels/Level_24_MG11.h"

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Logic/KeywordCodes.h"
#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SActionCommand.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace level_24_mg11 {

// Tile k is A (k + 1) for k < 12, else B (k - 11).
std::wstring TileName(const wchar_t* pattern, int tile) {
    // Tile 14, for example, is not below 12, so it gets "B" and the number 14 % 12 + 1 = 3. Tile 2
    // gets "A" and the same number 3, which makes the two a pair.
    const bool a = tile < CLevel_24_MG11::kPairs;
    return qmxcore::FormatWide(pattern, a ? L"A" : L"B", tile % CLevel_24_MG11::kPairs + 1);
}

}  // namespace level_24_mg11

CLevel_24_MG11::CLevel_24_MG11(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_24_MG11::~CLevel_24_MG11() {
    Release();
    // The tiles hold their sparkles as raw pointers owned by this class, so they must be deleted
    // here.
    DeleteSparkles();
}

std::wstring CLevel_24_MG11::GlowName(int tile) {
    return level_24_mg11::TileName(L"A_zasvet%s%d", tile);
}

int CLevel_24_MG11::Load(uint32_t flags) {
    // A repeated Load would otherwise overwrite the pointers below and leak the earlier sparkles.
    DeleteSparkles();
    for (STile& tile : mTiles) {
        auto* sparkle = new ParticleEngine::CParticleEffect(mGameCore);
        // A tile whose effect fails to load keeps a null sparkle. The game stays playable without
        // it, which is why each use of a sparkle tests the pointer first.
        if (sparkle->LoadEffect(L"Data\\Particles\\V_B24MG11_plitka", 0, nullptr, 11) == 0) {
            delete sparkle;
            continue;
        }
        // Meshes are bound only on a_back_start, so there may be none yet at this point. That
        // action sets the sparkle's position again once the mesh is known.
        if (tile.mesh != nullptr)
            sparkle->SetPosition3D(tile.mesh->GetPosition3D());
        sparkle->Stop(0);
        tile.sparkle = sparkle;
    }
    return CBaseLevel::Load(flags);
}

int CLevel_24_MG11::UnLoad(uint32_t flags) {
    DeleteSparkles();
    // The scene's objects go with the unload; the next entry binds them again.
    for (STile& tile : mTiles) {
        tile.object = nullptr;
        tile.mesh = nullptr;
    }
    return CBaseLevel::UnLoad(flags);
}

void CLevel_24_MG11::DeleteSparkles() {
    for (STile& tile : mTiles) {
        delete tile.sparkle;
        tile.sparkle = nullptr;
    }
}

int CLevel_24_MG11::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"A_effectPlitkaDone", 1);
        for (int k = 0; k < kTiles; ++k) {
            STile& tile = mTiles[k];
            tile.inPlay = 1;
            tile.object =
                GetPointObject<CSimpleFrameAnim>(level_24_mg11::TileName(L"O_plitka%s%d_01", k));
            tile.mesh = GetTMesh(level_24_mg11::TileName(L"TM_MG11plitka%s%d", k));
            if (tile.sparkle != nullptr && tile.mesh != nullptr)
                tile.sparkle->SetPosition3D(tile.mesh->GetPosition3D());
        }
        mPause = 0.0f;
        mReveal = 0.0f;
        mFound = 0;
        mActive = 0;
        // -1 means that no tile is picked; Pick and Judge test for a negative index.
        mFirst = -1;
        mSecond = -1;
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B24MG11ActiveNow") == 1)
            mActive = 1;
    } else if (SameName(name, L"a_skip")) {
        AddPassedMiniGame(L"B24_MG11");
        // Matched tiles have inPlay 0 and already lie turned over, so only the remaining ones are
        // played.
        for (int k = 0; k < kTiles; ++k)
            if (mTiles[k].inPlay != 0)
                TurnOver(k);
        mActive = 0;
    } else if (SameName(name, L"a_Back_24_MG11_complete")) {
        AddPassedMiniGame(L"B24_MG11");
        mActive = 0;
    } else if (SameName(name, L"a_start_mg_b24mg11")) {
        mActive = 1;
    }
    return 1;
}

void CLevel_24_MG11::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    for (STile& tile : mTiles)
        if (tile.sparkle != nullptr)
            tile.sparkle->Update(dt, nullptr);
    // mPause is both flag and timer: 0 means no pause, and the tiny value set by Pick and Judge
    // makes it run from the next frame. GameStep is not called meanwhile, so mReveal stands still
    // too and starts counting only after the pause has ended.
    if (mPause > 0.0f) {
        mPause += dt;
        if (mPause > kPause)
            mPause = 0.0f;
    } else if (mActive != 0) {
        GameStep(dt, cursor);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_24_MG11::GameStep(float dt, qmxgame::CMouseCursor* cursor) {
    // While the second tile is on show no input is taken. Judge runs once the time exceeds
    // kReveal, with mReveal already back at 0 so that it cannot run twice for one pair.
    if (mReveal > 0.0f) {
        mReveal += dt;
        if (mReveal > kReveal) {
            mReveal = 0.0f;
            Judge();
        }
        return;
    }
    if (cursor == nullptr)
        return;
    const qmxmath::Vec3 point = CursorPoint(cursor);
    for (int k = 0; k < kTiles; ++k) {
        if (mTiles[k].inPlay == 0 || !PointOnMesh(mTiles[k].mesh, point))
            continue;
        cursor->SetCursor(L"cur_click", 0);
        if (LeftButton(mGameCore, 4)) {
            Pick(k);
            // Leaving at once keeps a single click from picking two tiles whose meshes lie under
            // the same point.
            return;
        }
    }
}

// The first pick turns a tile over and remembers it. Picking that same tile again takes the choice
// back, while a different tile becomes the second and starts the reveal timer. Every accepted pick
// also starts mPause, so that the turning animation is not interrupted by another click.
void CLevel_24_MG11::Pick(int tile) {
    if (mFirst < 0) {
        PlaySound(L"24_Perevorachivaem_figurku", 1.0f, 0.0f, 1);
        mFirst = tile;
        TurnOver(tile);
        ShowGlow(tile);
        mPause = 0.0001f;
        return;
    }
    if (mSecond >= 0)
        return;
    if (tile == mFirst) {
        PlaySound(L"24_Figurki_pryachutsya", 1.0f, 0.0f, 1);
        TurnBack(tile);
        HideGlow(tile);
        mPause = 0.0001f;
        mFirst = -1;
        return;
    }
    PlaySound(L"24_Perevorachivaem_figurku", 1.0f, 0.0f, 1);
    mSecond = tile;
    TurnOver(tile);
    mPause = 0.0001f;
    mReveal = 0.0001f;
    ShowGlow(tile);
}

void CLevel_24_MG11::Judge() {
    const int a = mFirst;
    const int b = mSecond;
    // Both picks are cleared before any return below, so the next click opens a new pair whatever
    // the verdict is.
    mFirst = -1;
    mSecond = -1;
    if (a < 0 || b < 0)
        return;
    // Partners lie kPairs apart in the tile order and may be picked in either order: with 12
    // pairs, tiles 2 and 14 match, as do 14 and 2.
    if (a - b == kPairs || b - a == kPairs) {
        for (const int k : {a, b}) {
            // This takes the tile out of the click test in GameStep and out of the turning done by
            // a_skip.
            mTiles[k].inPlay = 0;
            if (mTiles[k].sparkle != nullptr)
                mTiles[k].sparkle->Start(1);
        }
        PlaySound(L"24_Figurki_zafiksirovalis", 1.0f, 0.0f, 1);
        const int pair = a < b ? a : b;
        FadeGlow(pair);
        FadeGlow(pair + kPairs);
        // mFound counts tiles, not pairs, because it is compared with kTiles.
        mFound += 2;
        if (mFound >= kTiles) {
            mActive = 0;
            AddPassedMiniGame(L"B24_MG11");
            RunAction(L"a_Back_24_MG11_complete", 0, nullptr, -1);
        }
        return;
    }
    PlaySound(L"24_Figurki_pryachutsya", 1.0f, 0.0f, 1);
    TurnBack(a);
    TurnBack(b);
    // Holds input back while the two mismatched tiles turn face down again.
    mPause = 0.0001f;
    HideGlow(a);
    HideGlow(b);
}

void CLevel_24_MG11::TurnOver(int tile) {
    if (mTiles[tile].object != nullptr)
        mTiles[tile].object->PlayFromStart();
}

// Reverses TurnOver by running the same animation backwards from its end.
void CLevel_24_MG11::TurnBack(int tile) {
    if (mTiles[tile].object != nullptr)
        mTiles[tile].object->PlayBackFromEnd();
}

// Brings up the glow of a picked tile over 0.33 seconds. The par_i1 value of 1 asks for visible,
// where FadeGlow passes 0.
void CLevel_24_MG11::ShowGlow(int tile) {
    SActionCommand command;
    command.verb = AV_Visible;
    command.type = AT_Obj;
    command.par1 = GlowName(tile);
    command.par2 = L"alpha+_0.2";
    command.par_i1 = 1;
    command.time = 0.33f;
    ExecuteCommand(command, 0, 1);
}

// Used for a matched pair, whose glow fades over half a second; a mismatch or a withdrawn pick
// goes through HideGlow instead.
void CLevel_24_MG11::FadeGlow(int tile) {
    SActionCommand command;
    command.verb = AV_Visible;
    command.type = AT_Obj;
    command.par1 = GlowName(tile);
    command.par2 = L"alpha-_0.5";
    command.par_i1 = 0;
    command.time = 0.5f;
    ExecuteCommand(command, 0, 1);
}

void CLevel_24_MG11::HideGlow(int tile) {
    SetObjVisible(GlowName(tile), 0, L"", 0);
}

// The sparkles are drawn in place of their marker entry.
void CLevel_24_MG11::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"A_effectPlitkaDone")) {
        CBaseLevel::RenderObject(record);
        return;
    }
    for (STile& tile : mTiles)
        if (tile.sparkle != nullptr)
            tile.sparkle->Render();
}
