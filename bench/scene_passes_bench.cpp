// Both drawing passes of a 500-record scene on the null device: bare, and with 50 zone
// sparkles and 20 lit highlights updated and drawn each frame. Items are records.
#include <benchmark/benchmark.h>

#include <string>

#include "Levels/BaseBack.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Fills a scene with records that share three sprite models, then times whole frames of it, one
// argument choosing the bare or the lively case. Loading and the lively case's run-in come before
// the timed loop. DrawFrame takes the particle system as a pointer that doubles as the switch:
// null leaves out the updates and the sparkle drawing, while both record passes run either way.
constexpr int kRecords = 500;
constexpr int kSparkles = 50;
constexpr int kHighlights = 20;
const wchar_t* const kNames[] = {L"Sprite_Red", L"Sprite_Green", L"Sprite_Blue"};

std::wstring FromSource(const char* path) {
    return qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + path);
}

// Every fifth record draws in the top pass; the first records carry click meshes.
class CBenchScene : public CBaseBack {
public:
    explicit CBenchScene(qmxgame::CGameCore* core) : CBaseBack(core) {
        const std::wstring file = FromSource("/tests/fixtures/models/three_sprites.qmxm");
        for (int i = 0; i < kRecords; ++i) {
            const std::wstring name = L"S_" + std::to_wstring(i);
            AddRecord(name, L"T_" + name, i);
            auto* object = new qmxgame::CStaticObject3D(core);
            object->LoadModel(file.c_str(), kNames[i % 3], 8, 0);
            // A grid of 25 columns and 20 rows, x from -600 to 600 and z from -450 to 405. Record
            // 27 is column 2 of row 1, at x = -500 and z = -405.
            object->SetPosition3D({static_cast<float>(i % 25) * 50.0f - 600.0f, 0.0f,
                                   static_cast<float>(i / 25) * 45.0f - 450.0f});
            // Relies on the record just added standing at index i.
            SRenderObject& record = mRenderObjects[i];
            record.Object = object;
            record.RenderKind = i % 5 == 0 ? 2 : 0;
            if (i < kSparkles) {
                record.TMesh = new qmxgame::CTriangleObject3D(core);
                record.TMesh->LoadModel(file.c_str(), kNames[i % 3], 8, 0);
                record.Clickable = 1;
            }
        }
    }
};

void DrawFrame(CBenchScene& scene, qmxcore::CRenderSystem& render,
               qmxgame::CParticleSystem* sparkles) {
    render.Clear(0xFF000000);
    render.Begin();
    if (sparkles != nullptr) {
        scene.UpdateZoneSparkles(1.0f / 60.0f);
        scene.KeepAllHighlights();
        scene.UpdateHighlights(1.0f / 60.0f);
        sparkles->Update(1.0f / 60.0f);
    }
    scene.RenderObjects(0);
    // Drawn between the passes, after the first one's records and before the second's.
    if (sparkles != nullptr)
        sparkles->Render();
    scene.RenderObjects(1);
    render.End();
}

void BM_ScenePasses(benchmark::State& state) {
    const bool lively = state.range(0) != 0;
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    // The cast is unchecked, so it relies on a core built without a device having the null one.
    auto& device = *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    render.Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    device.SetRecording(false);
    core.GetParticleStateManager()->Load(FromSource("/Data/Particles/Emiters.xml"));
    qmxcore::SeedRandom(1);
    CBenchScene scene(&core);
    qmxgame::CParticleSystem sparkles(&core);
    sparkles.Init(1000);
    // The highlight pairs run from 100 and 101 up to 138 and 139, so no index repeats and none
    // falls among the 50 sparkle records.
    if (lively) {
        scene.SetSparkleSystem(&sparkles);
        for (int i = 0; i < kSparkles; ++i)
            scene.AddZoneSparkle(i, i % 2);
        // Keys and selections side by side, lit before the timing starts.
        for (int i = 0; i < kHighlights; ++i)
            scene.SetSparkleKey(100 + 2 * i, 101 + 2 * i);
        // 120 steps of 1/60 s put the scene two seconds in before timing.
        for (int frame = 0; frame < 120; ++frame)
            DrawFrame(scene, render, &sparkles);
    }
    for (auto _ : state)
        DrawFrame(scene, render, lively ? &sparkles : nullptr);
    state.SetItemsProcessed(state.iterations() * kRecords);
    // The particle system is declared after the scene and so destroyed before it; the scene must
    // drop its pointer first.
    scene.SetSparkleSystem(nullptr);
}
BENCHMARK(BM_ScenePasses)->Arg(0)->Arg(1)->ArgName("sparkles_and_highlights");

}  // namespace
