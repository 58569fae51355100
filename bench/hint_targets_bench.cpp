// The level's test for something to do, as the map asks it for every location: a level of
// 300 logic objects and three close-up regions, once with nothing left and once with the
// only target a mouse object inside the last region (the last step of the search).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GameCore.h"

namespace {

constexpr int kObjects = 300;
constexpr int kRegions = 3;
const wchar_t* const kPrefixes[] = {L"find", L"free",  L"hog",   L"sfind", L"spush",
                                    L"push", L"hpush", L"mouse", L"region"};

template <class TBase>
class CBenchScene : public TBase {
public:
    explicit CBenchScene(qmxgame::CGameCore* core) : TBase(core) {}
    int AddSimple(const std::wstring& prefix, const std::wstring& name, int state) {
        const int index = static_cast<int>(this->mRenderObjects.size());
        this->AddRecord(prefix + L"_" + name, L"T_" + prefix + L"_" + name, index);
        this->mRenderObjects[index].State = 1;
        this->mRenderObjects[index].Clickable = 1;
        this->mSimpleLogic[prefix].push_back({name, index, -1});
        CurrentUser.LogicSaveInfo.SetSimpleState(prefix, name, state);
        // Opened the game's way, so the player's record keeps it clickable.
        if (state == 1)
            this->OpenSimpleObject(prefix, name, L"", 0);
        return index;
    }
    void SetEpisodForBench(CBaseEpisod* episod) { this->mEpisod = episod; }
};

class CBenchLevel : public CBenchScene<CBaseLevel> {
public:
    using CBenchScene::CBenchScene;
    // The probe run of a region object's click names its region, as a Run Region would.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        if (type == RUN_PROBE) {
            const auto found = probeRegions.find(name);
            if (found != probeRegions.end())
                mQueriedRegionName = found->second;
            return 1;
        }
        return CBaseLevel::RunAction(name, type, pattern, mask);
    }
    void AddRegion(const std::wstring& name, CBaseRegion* region) { mRegions[name] = region; }
    std::map<std::wstring, std::wstring> probeRegions;
};

using CBenchRegion = CBenchScene<CBaseRegion>;

void RunCollect(benchmark::State& state, bool regionTarget) {
    qmxgame::CGameCore core;
    CurrentUser = SUserInfo();
    CBaseEpisod episod;
    CBenchLevel level(&core);
    level.SetName(L"Back_Bench.xml");
    level.SetEpisodForBench(&episod);
    std::vector<std::unique_ptr<CBenchRegion>> regions;
    // Everything done but the region objects, which stay open while a region has work.
    const int prefixes = static_cast<int>(std::size(kPrefixes));
    for (int i = 0; i < kObjects - kRegions; ++i) {
        const wchar_t* prefix = kPrefixes[i % (prefixes - 1)];
        level.AddSimple(prefix, L"o" + std::to_wstring(i), 3);
    }
    for (int r = 0; r < kRegions; ++r) {
        const std::wstring name = L"Region_" + std::to_wstring(r);
        regions.push_back(std::make_unique<CBenchRegion>(&core));
        regions[r]->SetName(name);
        regions[r]->SetParent(&level);
        regions[r]->SetEpisodForBench(&episod);
        level.AddRegion(name, regions[r].get());
        level.AddSimple(L"region", L"r" + std::to_wstring(r), regionTarget ? 1 : 3);
        level.probeRegions[L"mc_region_r" + std::to_wstring(r)] = name;
        for (int i = 0; i < 10; ++i)
            regions[r]->AddSimple(kPrefixes[i % (prefixes - 1)],
                                  L"in" + std::to_wstring(r) + L"_" + std::to_wstring(i), 3);
    }
    if (regionTarget) {
        regions[kRegions - 1]->AddSimple(L"mouse", L"crab", 1);
        // The crab's click action, so a click would go through.
        SAction& click = CurrentUser.LogicSaveInfo.ActionStore.Actions[L"del_mouse_crab"];
        click.Name = L"del_mouse_crab";
        click.Ret = 1;
    }
    const int expected = regionTarget ? 1 : 0;
    for (auto _ : state) {
        const int found = level.CollectHintTargets();
        if (found != expected)
            state.SkipWithError("unexpected answer");
        benchmark::DoNotOptimize(found);
    }
    CurrentUser = SUserInfo();
}

void BM_CollectHintTargets_NothingLeft(benchmark::State& state) {
    RunCollect(state, false);
}
BENCHMARK(BM_CollectHintTargets_NothingLeft);

void BM_CollectHintTargets_OnlyARegionMouse(benchmark::State& state) {
    RunCollect(state, true);
}
BENCHMARK(BM_CollectHintTargets_OnlyARegionMouse);

}  // namespace
