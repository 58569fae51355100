// One frame of a scene's pointer update (UpdateMouse) on 500 records with click meshes:
// the pointer over nothing, and over ten stacked always-pick meshes, each of which gets
// its hover. Items are records, so the rates read per record.
#include <benchmark/benchmark.h>

#include <string>

#include "Levels/BaseBack.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

constexpr int kRecords = 500;
constexpr int kStacked = 10;

// A scene whose records the benchmark builds itself: active, clickable click meshes.
class CBenchScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    void AddMesh(const std::wstring& file, const wchar_t* triangle, int alwaysPick) {
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(L"S_" + std::to_wstring(index), triangle, index);
        auto* mesh = new qmxgame::CTriangleObject3D(mGameCore);
        mesh->LoadModel(file.c_str(), triangle, 8, 0);
        SRenderObject& record = mRenderObjects.back();
        record.TMesh = mesh;
        record.Clickable = 1;
        record.State = 1;
        record.AlwaysPick = alwaysPick;
    }
};

void BM_UpdateMouse(benchmark::State& state) {
    const bool overStack = state.range(0) != 0;
    qmxgame::CGameCore core;
    core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
    qmxgame::CCamera camera(&core);
    qmxgame::CMouseCursor cursor(&core);
    const std::wstring file =
        qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + "/tests/fixtures/models/pointer_scene.qmxt");
    CBenchScene scene(&core);
    // Ten always-pick meshes stacked on one area; the rest spread over three others.
    for (int i = 0; i < kStacked; ++i)
        scene.AddMesh(file, L"T_low", 1);
    const wchar_t* const spread[] = {L"T_piece_1", L"T_piece_2", L"T_piece_3"};
    for (int i = kStacked; i < kRecords; ++i)
        scene.AddMesh(file, spread[i % 3], 0);
    cursor.SetPosition2D(overStack ? qmxmath::Vec2{50.0f, 50.0f} : qmxmath::Vec2{1200.0f, 900.0f});
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.UpdateMouse(0.016f, &cursor, 0));
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetLabel(overStack ? "over ten stacked always-pick meshes" : "over nothing");
}
BENCHMARK(BM_UpdateMouse)->Arg(0)->Arg(1);

}  // namespace
