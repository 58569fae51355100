// One frame of a pond: the fixed physics steps a 1/60 s frame holds and the pushes tested
// under a pointer that hovers no item, for the first pond (65 items, 0.01 s steps) beside the
// second (73 items, 0.03 s steps), with every item moving (pushed again before each frame)
// beside every item at rest. The items lie on a grid reaching past the safe rectangles, so
// those outside test the edge: a ring of 64 points round the water.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Builds an absolute path from the source root compiled in as LW_SOURCE_DIR, so the benchmark
// finds its fixtures from whatever folder it is run in.
std::wstring PondBenchFixture(const char* name) {
    return qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + "/tests/fixtures/models/" + name);
}

// Stands in for a loaded scene: the constructor fills two name-keyed maps, and the overridden
// lookups hand those objects to the pond's own code.
template <class TPond>
class CBenchPond : public TPond {
public:
    explicit CBenchPond(qmxgame::CGameCore* core) : TPond(core), mCore(core) {
        const bool first = std::is_same_v<TPond, CLevel_32_MG1>;
        const int rubbish = first ? 57 : 63;
        int k = 0;
        // Items fill rows of 16, 60 units apart, in the order they are added: k = 17 is column 1
        // of row 1, so x = -390 and z = -240.
        auto add = [&](const std::wstring& model, const std::wstring& mesh) {
            const float x = -450.0f + 60.0f * static_cast<float>(k % 16);
            const float z = -300.0f + 60.0f * static_cast<float>(k / 16);
            AddItem(model, mesh, x, z);
            ++k;
        };
        for (int n = 1; n <= rubbish; ++n)
            add(qmxcore::FormatWide(L"S_Predmet_%.2d", n),
                qmxcore::FormatWide(L"T_Predmet_%.2d", n));
        if (first) {
            for (const int leaf : {1, 2, 3, 6, 7, 8})
                add(qmxcore::FormatWide(L"A_List_%.2d", leaf),
                    qmxcore::FormatWide(L"T_List_%.2d", leaf));
        } else {
            for (int feather = 1; feather <= 9; ++feather)
                add(qmxcore::FormatWide(L"A_Pero_%.2d", feather),
                    qmxcore::FormatWide(L"T_Pero_%.2d", feather));
            add(L"A_Liliya", L"T_Liliya");
        }
    }
    // Release runs in this body because the maps are destroyed only after it, so the models and
    // hit meshes still exist during the call.
    ~CBenchPond() override { this->Release(); }

    // The map keeps ownership; an unknown name gives null.
    qmxgame::CStaticObject3D* GetStaticObject(const std::wstring& name) const override {
        const auto found = mModels.find(name);
        return found != mModels.end() ? found->second.get() : nullptr;
    }
    qmxgame::CTriangleObject3D* GetTMesh(const std::wstring& name) const override {
        const auto found = mMeshes.find(name);
        return found != mMeshes.end() ? found->second.get() : nullptr;
    }
    // Sounds and custom rendering do nothing here, which keeps their cost out of the timing.
    void PlaySound(const std::wstring&, float, float, int) override {}
    void SetCustomRender(const std::wstring&, int) override {}

private:
    // Places a model and its hit mesh at the same point. Names must be unique, since storing under
    // a used name destroys the earlier object.
    void AddItem(const std::wstring& model, const std::wstring& mesh, float x, float z) {
        auto object = std::make_unique<qmxgame::CStaticObject3D>(mCore);
        object->LoadModel(PondBenchFixture("three_sprites.qmxm").c_str(), L"Plain", 8, 0);
        object->SetScale({3.0f, 1.0f, 3.0f});
        object->SetPosition3D({x, 0.0f, z});
        mModels[model] = std::move(object);
        auto hit = std::make_unique<qmxgame::CTriangleObject3D>(mCore);
        hit->LoadModel(PondBenchFixture("pointer_scene.qmxt").c_str(), L"T_low", 8, 0);
        hit->SetScale({0.15f, 1.0f, 0.3f});
        hit->SetPosition3D({x, 0.0f, z});
        mMeshes[mesh] = std::move(hit);
    }

    qmxgame::CGameCore* mCore;
    std::map<std::wstring, std::unique_ptr<qmxgame::CStaticObject3D>> mModels;
    std::map<std::wstring, std::unique_ptr<qmxgame::CTriangleObject3D>> mMeshes;
};

template <class TPond>
void BM_PondFrame(benchmark::State& state) {
    // Seeded before the pond exists, so random draws repeat from run to run.
    qmxcore::SeedRandom(1);
    qmxgame::CGameCore core;
    CBenchPond<TPond> pond(&core);
    // Sent only once the constructor has filled both maps, as the lookups can find nothing before
    // that.
    pond.OnAction(L"a_back_start", 0);
    std::vector<qmxmath::Vec3> ring;
    for (int i = 0; i < 64; ++i) {
        // The negative angle runs the ring from +x towards -z: i = 0 gives (520, 0, 0) and i = 16
        // gives about (0, 0, -380).
        const float a = -6.2831853f * static_cast<float>(i) / 64.0f;
        ring.push_back({520.0f * std::cos(a), 0.0f, 380.0f * std::sin(a)});
    }
    pond.SetBoundaryPoints(ring);
    const bool moving = state.range(0) != 0;
    SPushPointer pointer;
    pointer.present = true;
    // Present but far outside both the ring and the grid, whose x ends at 450.
    pointer.point = {1000.0f, 0.0f, 1000.0f};
    for (auto _ : state) {
        if (moving)
            for (SFloatingItem& item : TPond::FloatingItems) {
                item.Impulse = {400.0f, 0.0f, 300.0f};
                item.Velocity = {40.0f, 0.0f, 30.0f};
            }
        // 1/60 s is about 0.0167 s, longer than a 0.01 s step but shorter than a 0.03 s one.
        pond.StepItems(1.0f / 60.0f, pointer);
        benchmark::DoNotOptimize(TPond::FloatingItems[0].Position);
    }
}
BENCHMARK(BM_PondFrame<CLevel_32_MG1>)->Arg(1)->Arg(0)->ArgName("moving");
BENCHMARK(BM_PondFrame<CLevel_33_MG1>)->Arg(1)->Arg(0)->ArgName("moving");

}  // namespace
