// Write and read of the profile file for a typical profile and a large one (200 levels of
// 100 objects), and the crash-safe save of a typical profile (changed, and unchanged since
// its last write) beside one bare sync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Player/UserList.h"

namespace {

SUserInfo MakeProfile(int levels, int objectsPerLevel, int actions) {
    SUserInfo u;
    u.Name = L"Anna";
    u.StepName = L"Step_012";
    u.EpisodName = L"Episod_4";
    SLogicSaveInfo& s = u.LogicSaveInfo;
    s.EpisodName = L"Episod_4";
    s.CurrentBack = L"Back_1";
    for (int l = 0; l < levels; ++l) {
        const std::wstring level = L"Back_" + std::to_wstring(l);
        SSadanieInfo info;
        info.End = 2;
        info.RegionEnd[L"Region_1"] = 1;
        s.SadanieInfos[level] = info;
        for (int o = 0; o < objectsPerLevel; ++o) {
            const std::wstring object = L"object_" + std::to_wstring(o);
            u.SetBackVisible(level, object.c_str(), nullptr, o % 2);
            u.SetBackState(level, object.c_str(), nullptr, o % 4);
            if (o % 10 == 0)
                u.SetRegionPosition(level, L"Region_1", object.c_str(), nullptr, {1, 2, 3});
        }
    }
    for (int a = 0; a < actions; ++a) {
        const std::wstring name = L"a_action_" + std::to_wstring(a);
        s.ActionStore.Actions[name] = SAction{name, a % 3, 1, {}, {}};
        s.SetSimpleState(L"find", L"find_" + std::to_wstring(a), 1);
    }
    SComplexSaveInfo hog;
    hog.Name = L"hog_list";
    for (int k = 1; k <= 12; ++k)
        hog.Kusoks.push_back({k, 1, k, L"k_item"});
    s.SetComplex(L"hog", hog);
    for (int i = 0; i < 8; ++i)
        u.SetInventoryItem(L"item_" + std::to_wstring(i), 1);
    u.DiaryPages = {L"p1", L"p2", L"p3"};
    u.MapLocations = {L"harbour", L"mill"};
    u.Scrolls = {1, 2, 3};
    u.PassedMiniGames = {L"mg_1", L"mg_2"};
    u.SeenRoliki = {L"intro"};
    return u;
}

const SUserInfo& Typical() {
    static const SUserInfo profile = MakeProfile(12, 40, 150);
    return profile;
}

const SUserInfo& Large() {
    static const SUserInfo profile = MakeProfile(200, 100, 2000);
    return profile;
}

void Write(benchmark::State& state, const SUserInfo& profile) {
    size_t bytes = 0;
    for (auto _ : state) {
        qmxcore::CBinaryWriter out;
        CUserList::WriteUser(profile, out);
        bytes = out.Size();
        benchmark::DoNotOptimize(out.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void Read(benchmark::State& state, const SUserInfo& profile) {
    qmxcore::CBinaryWriter out;
    CUserList::WriteUser(profile, out);
    for (auto _ : state) {
        SUserInfo record;
        qmxcore::CBinaryReader in(out.Bytes());
        if (!CUserList::ReadUser(record, in))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(record.Name.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.Size()));
}

void BM_WriteTypical(benchmark::State& state) {
    Write(state, Typical());
}
void BM_ReadTypical(benchmark::State& state) {
    Read(state, Typical());
}
void BM_WriteLarge(benchmark::State& state) {
    Write(state, Large());
}
void BM_ReadLarge(benchmark::State& state) {
    Read(state, Large());
}

std::string TempFolder() {
    char pattern[] = "/tmp/lw_profile_bench_XXXXXX";
    return ::mkdtemp(pattern) ? pattern : "/tmp";
}

// The whole safe save of a changed profile (the hint's timer moved, as in play): encode,
// compare with the bytes on disk, temporary file, sync, rename, folder sync.
void BM_SafeSaveTypical(benchmark::State& state) {
    const std::string folder = TempFolder();
    {
        CUserList list;
        list.SetSaveFolder(std::wstring(folder.begin(), folder.end()));
        list.LoadAll();
        SUserInfo profile = Typical();
        for (auto _ : state) {
            profile.HintTimer += 1.0f;
            list.AddOrReplace(profile);
        }
    }
    std::filesystem::remove_all(folder);
}

// A save of a profile that has not changed since its last write: encoded and compared,
// no file written.
void BM_SafeSaveUnchangedTypical(benchmark::State& state) {
    const std::string folder = TempFolder();
    {
        CUserList list;
        list.SetSaveFolder(std::wstring(folder.begin(), folder.end()));
        list.LoadAll();
        list.AddOrReplace(Typical());
        for (auto _ : state)
            list.AddOrReplace(Typical());
    }
    std::filesystem::remove_all(folder);
}

// What one write and sync of a file of the same size costs on this disk, for comparison.
void BM_OneSync(benchmark::State& state) {
    qmxcore::CBinaryWriter out;
    CUserList::WriteUser(Typical(), out);
    const std::string folder = TempFolder();
    const std::string path = folder + "/sync.bin";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    for (auto _ : state) {
        if (::pwrite(fd, out.Bytes().data(), out.Size(), 0) < 0)
            state.SkipWithError("write failed");
        ::fsync(fd);
    }
    ::close(fd);
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_WriteTypical);
BENCHMARK(BM_ReadTypical);
BENCHMARK(BM_WriteLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeSaveTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeSaveUnchangedTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSync)->Unit(benchmark::kMillisecond);
