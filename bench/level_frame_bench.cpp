// One frame of a level (Update, then Render) on the null device: a 500-record level alone,
// and beside it the same level with three attached close-up regions of 50 records each
// (closed, so they only hear what the level passes on). Every record is clickable, so the
// pointer's pick walks them all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

constexpr int kLevelRecords = 500;
constexpr int kRegionRecords = 50;
constexpr int kRegions = 3;
const wchar_t* const kNames[] = {L"Sprite_Red", L"Sprite_Green", L"Sprite_Blue"};

std::wstring FromSource(const char* path) {
    return qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + path);
}

// Records with a sprite each and a click mesh each; every fifth draws in the top pass.
template <class TBase>
class CBenchScene : public TBase {
public:
    CBenchScene(qmxgame::CGameCore* core, const std::wstring& name, int records) : TBase(core) {
        this->SetName(name);
        const std::wstring file = FromSource("/tests/fixtures/models/three_sprites.qmxm");
        for (int i = 0; i < records; ++i) {
            const std::wstring record = L"S_" + std::to_wstring(i);
            this->AddRecord(record, L"T_" + record, i);
            auto* object = new qmxgame::CStaticObject3D(core);
            object->LoadModel(file.c_str(), kNames[i % 3], 8, 0);
            object->SetPosition3D({static_cast<float>(i % 25) * 50.0f - 600.0f, 0.0f,
                                   static_cast<float>(i / 25) * 45.0f - 450.0f});
            SRenderObject& entry = this->mRenderObjects[i];
            entry.Object = object;
            entry.RenderKind = i % 5 == 0 ? 2 : 0;
            entry.TMesh = new qmxgame::CTriangleObject3D(core);
            entry.TMesh->LoadModel(file.c_str(), kNames[i % 3], 8, 0);
            entry.Clickable = 1;
        }
    }
};

using CBenchLevel = CBenchScene<CBaseLevel>;

class CBenchRegion : public CBenchScene<CBaseRegion> {
public:
    using CBenchScene::CBenchScene;
};

class CAttachingLevel : public CBenchLevel {
public:
    using CBenchLevel::CBenchLevel;
    void Attach(const std::wstring& name, CBaseRegion* region) {
        mRegions[name] = region;
        region->SetParent(this);
    }
};

void BM_LevelFrame(benchmark::State& state) {
    const int regionCount = static_cast<int>(state.range(0));
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    auto& device = *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    render.Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    device.SetRecording(false);
    CurrentUser = SUserInfo();
    CBaseEpisod episod;
    CAttachingLevel level(&core, L"Back_Bench.xml", kLevelRecords);
    CurrentUser.LogicSaveInfo.SadanieInfos[level.GetName()];
    level.SetEpisode(&episod, nullptr);
    // The store's task record lists no regions: they are attached by hand, with the level
    // as their parent.
    std::vector<std::unique_ptr<CBenchRegion>> regions;
    for (int r = 0; r < regionCount; ++r) {
        const std::wstring name = L"Region_" + std::to_wstring(r);
        regions.push_back(std::make_unique<CBenchRegion>(&core, name, kRegionRecords));
        level.Attach(name, regions.back().get());
    }
    level.EnterBack(0);
    qmxgame::CMouseCursor cursor(&core);
    cursor.SetPosition2D({640.0f, 480.0f});
    for (auto _ : state) {
        render.Clear(0xFF000000);
        render.Begin();
        level.Update(1.0f / 60.0f, &cursor);
        level.Render();
        render.End();
    }
    state.SetItemsProcessed(state.iterations());
    CurrentUser = SUserInfo();
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(kRegions);

}  // namespace
