// One frame of the mirror puzzle's light: a 1/60 s frame beside a 0.25 s frame (25 fixed
// steps, each with its zero-time passes down the chain), with the demo's three mirrors beside
// thirty. The mirrors stand in a row along the ray, each passing it on to the next, so every
// mirror is lit and every ray hit-tests each step.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "Levels/Level_26_MG2.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

class CBenchMirrors : public CLevel_26_MG2 {
public:
    CBenchMirrors(qmxgame::CGameCore* core, int mirrors) : CLevel_26_MG2(core) {
        info = "<MirrorsInfo IncomingRayAng=\"0\" facRaySpeed=\"500\" MountX=\"0\" MountZ=\"0\">";
        for (int k = 1; k <= mirrors; ++k) {
            const std::wstring name = L"TM_Mirror" + std::to_wstring(k);
            AddMesh(name, 150.0f * static_cast<float>(k));
            info += "<Mirror HitModelName=\"" + qmxcore::ToUtf8(name) + "\"/>";
        }
        info += "</MirrorsInfo>";
        AddMesh(L"TM_B26MG2Luch04", 100000.0f);
    }
    ~CBenchMirrors() override { Release(); }

    void LoadMirrorsInfo() override {
        TiXmlDocument document;
        if (qmxxml::ParseDocument(document, info.data(), info.size(), L"bench"))
            ReadMirrorsInfo(document.FirstChildElement());
    }
    qmxgame::CTriangleObject3D* GetTMesh(const std::wstring& name) const override {
        const auto found = mMeshes.find(name);
        return found != mMeshes.end() ? found->second.get() : nullptr;
    }

private:
    void AddMesh(const std::wstring& name, float x) {
        auto mesh = std::make_unique<qmxgame::CTriangleObject3D>(mGameCore);
        const std::wstring file = qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) +
                                                    "/tests/fixtures/models/pointer_scene.qmxt");
        mesh->LoadModel(file.c_str(), L"T_low", 8, 0);
        mesh->SetScale({0.2f, 1.0f, 0.4f});
        mesh->SetPosition3D({x, 0.0f, 0.0f});
        mMeshes[name] = std::move(mesh);
    }

    std::string info;
    std::map<std::wstring, std::unique_ptr<qmxgame::CTriangleObject3D>> mMeshes;
};

void BM_MirrorRayFrame(benchmark::State& state) {
    qmxgame::CGameCore core;
    qmxgame::CMouseCursor cursor(&core);
    CBenchMirrors level(&core, static_cast<int>(state.range(0)));
    level.OnAction(L"a_back_start", 0);
    // Every ray grown to its mirror or its limit first.
    for (int n = 0; n < 200; ++n)
        level.UpdateLevel(0.05f, &cursor);
    const float dt = state.range(1) == 60 ? 1.0f / 60.0f : 0.25f;
    for (auto _ : state)
        level.UpdateLevel(dt, &cursor);
}
BENCHMARK(BM_MirrorRayFrame)->ArgsProduct({{3, 30}, {60, 4}})->ArgNames({"mirrors", "fps"});

}  // namespace
