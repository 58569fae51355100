// Records saved by name: every object of a scene saved the way the scene's save bridge
// does it (visible, state, position, then a read back), and every logic object of one
// interaction prefix given a state, at 100 to 8,000 objects. The time per object should
// stay flat as the count grows; the fitted complexity says whether it does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Player/SUserInfo.h"

namespace {

struct SNames {
    std::vector<std::wstring> names;
    std::vector<std::wstring> triangles;

    explicit SNames(int count) {
        for (int i = 0; i < count; ++i) {
            names.push_back(L"S_object_" + std::to_wstring(i));
            triangles.push_back(L"T_object_" + std::to_wstring(i));
        }
    }
};

void BM_SaveSceneObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const SNames objects(count);
    const std::wstring level = L"Back_Bench";
    for (auto _ : state) {
        SUserInfo user;
        // As the scene does on its first save: room for all its objects.
        user.FindOrCreateBack(level).OwnInfo.Records.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const wchar_t* name = objects.names[static_cast<size_t>(i)].c_str();
            const wchar_t* triangle = objects.triangles[static_cast<size_t>(i)].c_str();
            user.SetBackVisible(level, name, triangle, i % 2);
            user.SetBackState(level, name, triangle, i % 4);
            user.SetBackPosition(level, name, triangle, {1.0f, 2.0f, 3.0f});
        }
        int state3 = 0;
        for (int i = 0; i < count; ++i)
            user.GetBackState(level, nullptr, objects.triangles[static_cast<size_t>(i)].c_str(),
                              state3);
        benchmark::DoNotOptimize(state3);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveSceneObjects)
    ->RangeMultiplier(4)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// Every object's saved state cleared again, first to last, as a scene reset does: each
// clear removes the object's record from the middle of the list.
void BM_ClearSceneObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const SNames objects(count);
    const std::wstring level = L"Back_Bench";
    SUserInfo filled;
    for (int i = 0; i < count; ++i)
        filled.SetBackVisible(level, objects.names[static_cast<size_t>(i)].c_str(), nullptr, 1);
    for (auto _ : state) {
        state.PauseTiming();
        SUserInfo user = filled;
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            user.ClearBackVisible(level, objects.names[static_cast<size_t>(i)].c_str(), nullptr);
        benchmark::DoNotOptimize(user.Name.data());
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClearSceneObjects)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_SaveLogicObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const SNames objects(count);
    const std::wstring prefix = L"find";
    for (auto _ : state) {
        SLogicSaveInfo logic;
        // As the episode does when it starts: room for the objects its actions open.
        logic.ReserveSimple(prefix, static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            logic.SetSimpleState(prefix, objects.names[static_cast<size_t>(i)], 1);
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += logic.GetSimpleState(prefix, objects.names[static_cast<size_t>(i)]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SaveLogicObjects)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
