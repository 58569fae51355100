#pragma once
// The demo's tavern played by the player's clicks through the episode: its five levels loaded
// beside the chapter's, and the player's way through them: in by the warehouse's back door,
// each game solved by clicks and drags, and the way back out. The games' points follow the
// layout of tools/demo/make_tavern_art.py.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DemoChapterHarness.h"
#include "Levels/Level_17_MG.h"
#include "Levels/Level_18_MG9.h"
#include "Levels/Level_2_MG.h"
#include "Levels/Level_4_MG.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"

namespace tavern {

using demo_chapter::SPoint;

const std::wstring kTavern = L"Back_Tavern.xml";
const std::wstring kGraph = L"Back_17_MG.xml";
const std::wstring kLamp = L"Back_18_MG9.xml";
const std::wstring kCharm = L"Back_4_MG.xml";
const std::wstring kZither = L"Back_2_MG.xml";

// The warehouse's back door; in the tavern its way out and the four games.
constexpr SPoint kBackDoor{1104.0f, 408.0f};
constexpr SPoint kTavernExit{175.0f, 385.0f};
constexpr SPoint kGraphDoor{340.0f, 300.0f};
constexpr SPoint kLampDoor{560.0f, 250.0f};
constexpr SPoint kCharmDoor{800.0f, 300.0f};
constexpr SPoint kZitherDoor{980.0f, 640.0f};
// Every game's way back to the tavern.
constexpr SPoint kGameExit{175.0f, 385.0f};

inline SPoint Polar(SPoint centre, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {std::round(centre.x + radius * std::cos(a)),
            std::round(centre.y - radius * std::sin(a))};
}
// Peg n of the board.
inline SPoint Peg(int n) {
    struct SPolar {
        float r, a;
    } constexpr polar[16] = {{230, 45},  {230, 135}, {230, 225}, {230, 315}, {64, 45}, {64, 135},
                             {64, 225},  {64, 315},  {290, 270}, {290, 180}, {128, 0}, {128, 270},
                             {128, 180}, {128, 90},  {290, 90},  {290, 0}};
    return Polar({640.0f, 430.0f}, polar[n - 1].r, polar[n - 1].a);
}
constexpr SPoint kReset{1080.0f, 620.0f};
// Ruby k (0-based) of the lamp, between the centre and ring positions k + 1 and k + 2.
inline SPoint Ruby(int k) {
    auto ring = [](int p) { return Polar({640.0f, 430.0f}, 150.0f, 90.0f - 60.0f * (p - 1)); };
    const SPoint a = ring(k + 1);
    const SPoint b = ring(k % 6 + 2);
    return {std::round((640.0f + a.x + b.x) / 3.0f), std::round((430.0f + a.y + b.y) / 3.0f)};
}
// Position p of the charm; mesh i lies on the own position of part i; -1 the centre.
inline SPoint CharmPosition(int p) {
    return Polar({629.0f, 420.0f}, p < 4 ? 209.0f : 105.0f, 90.0f * static_cast<float>(p % 4));
}
inline SPoint CharmMesh(int mesh) {
    return mesh < 0 ? SPoint{629.0f, 420.0f} : CharmPosition(mesh < 4 ? mesh + 4 : mesh - 4);
}
// Note n at the scene height z; the zither's lever.
inline SPoint Note(int n, float z) {
    return {360.0f + 112.0f * static_cast<float>(n - 1), 480.0f - z};
}
constexpr SPoint kLever{1060.0f, 470.0f};

struct STavernScenes {
    explicit STavernScenes(qmxgame::CGameCore* core)
        : tavern(core), graph(core), lamp(core), charm(core), zither(core) {}
    CBaseLevel tavern;
    CLevel_17_MG graph;
    CLevel_18_MG9 lamp;
    CLevel_4_MG charm;
    CLevel_2_MG zither;
};

// TBase another walk of the chapter over the same scenes, where a test walks both.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class TavernWalkTest : public TBase {
protected:
    // The tavern's scenes loaded after the chapter's levels, which are listed first.
    void AddTavern() {
        ASSERT_NO_FATAL_FAILURE(this->UseParticles());
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->tavern, kTavern},
                                                       {&this->graph, kGraph},
                                                       {&this->lamp, kLamp},
                                                       {&this->charm, kCharm},
                                                       {&this->zither, kZither}}));
        for (CBaseLevel* level :
             {&this->tavern, static_cast<CBaseLevel*>(&this->graph),
              static_cast<CBaseLevel*>(&this->lamp), static_cast<CBaseLevel*>(&this->charm),
              static_cast<CBaseLevel*>(&this->zither)})
            Levels.push_back(level);
    }

    // A press, a drag in steps and a release.
    void DragTo(SPoint from, SPoint to) {
        this->Frame(from);
        this->Frame(from, 'd');
        for (int step = 1; step <= 8; ++step)
            this->Frame({from.x + (to.x - from.x) * static_cast<float>(step) / 8.0f,
                         from.y + (to.y - from.y) * static_cast<float>(step) / 8.0f});
        this->Frame(to, 'u');
    }

    void SolveGraph() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kGraphDoor, this->graph));
        EXPECT_EQ(this->graph.IsActive(), 1);
        for (const int node : CLevel_17_MG::kWalk)
            this->HoverClick(Peg(node));
        EXPECT_EQ(this->graph.IsActive(), 0);
        EXPECT_EQ(this->graph.IsFinaleRunning(), 1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->tavern));
    }
    void SolveLamp() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kLampDoor, this->lamp));
        EXPECT_EQ(this->lamp.IsActive(), 1);
        for (const int k : {1, 1, 5, 2, 4, 1}) {
            this->HoverClick(Ruby(k));
            this->WaitFrames(12);
        }
        EXPECT_EQ(this->lamp.IsWon(), 1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->tavern));
    }
    void SolveCharm() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kCharmDoor, this->charm));
        EXPECT_EQ(this->charm.IsActive(), 1);
        for (const int mesh : {-1, 1, 2, 3, -1, -1, 0, 1, 2, -1}) {
            this->HoverClick(CharmMesh(mesh));
            this->WaitFrames(22);
        }
        EXPECT_EQ(this->charm.IsActive(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->tavern));
    }
    // The zither: the lever pulled once with the notes as they start, then the tune.
    void SolveZither() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kZitherDoor, this->zither));
        EXPECT_EQ(this->zither.IsActive(), 1);
        // The scene's effects: each note's candle on it, its mark at its target, all burning
        // with each string's wave from the entry on.
        for (int n = 1; n <= 6; ++n) {
            for (const wchar_t* kind : {L"Svechtnie", L"Volnu", L"Noti"}) {
                const auto* effect = dynamic_cast<ParticleEngine::CParticleEffect*>(
                    this->zither.GetObject(qmxcore::FormatWide(L"A_Effect%s%.2d", kind, n)));
                ASSERT_NE(effect, nullptr) << n;
                EXPECT_TRUE(effect->IsEmitting()) << qmxcore::ToUtf8(kind) << n;
            }
            const CLevel_2_MG::SNote& note = this->zither.Note(n);
            ASSERT_NE(note.candle, nullptr) << n;
            ASSERT_NE(note.wave, nullptr) << n;
            EXPECT_EQ(note.candle->GetPosition3D().z, note.height) << n;
            const auto* mark = dynamic_cast<qmxgame::CBaseGeometryObject*>(
                this->zither.GetObject(qmxcore::FormatWide(L"A_EffectNoti%.2d", n)));
            ASSERT_NE(mark, nullptr) << n;
            EXPECT_EQ(mark->GetPosition3D().z, CLevel_2_MG::kTargets[n - 1]) << n;
        }
        this->HoverClick(kLever);
        this->WaitFrames(120);
        EXPECT_EQ(this->zither.IsLeverOpen(), 0);
        EXPECT_EQ(this->zither.IsActive(), 1);
        for (int n = 1; n <= 6; ++n) {
            const float from = this->zither.Note(n).height;
            const float to = CLevel_2_MG::kTargets[n - 1];
            if (from == to)
                continue;
            DragTo(Note(n, from), Note(n, to));
            this->WaitFrames(10);
            EXPECT_EQ(this->zither.Note(n).height, to) << n;
        }
        this->HoverClick(kLever);
        this->WaitFrames(60);
        EXPECT_EQ(this->zither.IsActive(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->tavern));
    }
};

}  // namespace tavern
