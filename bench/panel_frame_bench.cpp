// One frame of the game panel (Update and Render on the null device) with the demo's panel:
// idle, and busy with fifty items in the strip, eight hidden-object lines and both hint
// flights under way. Items are frames.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppConfig.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"

extern SUserInfo CurrentUser;

namespace {

// A chapter in its level mode with a list of eight lines.
class CBenchEpisod : public CBaseEpisod {
public:
    int GetMode() override { return EM_Level; }
    int GetHogList(std::vector<SHogListEntry>& lines, const std::wstring& /*name*/) override {
        lines.clear();
        for (int i = 1; i <= 8; ++i) {
            SHogListEntry line;
            line.Line = i;
            line.Text = L"line " + std::to_wstring(i);
            line.Active = {1, 2};
            lines.push_back(line);
        }
        return 1;
    }
};

void BM_PanelFrame(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
    CConfigApp config;
    config.Load(root + L"/DataLoc\\config.xml");
    qmxcore::CManualClock clock;  // outlives the core, whose sounds ask it the time
    qmxgame::CGameCore core;
    core.SetClock(&clock);
    core.GetFileSystem()->SetRootFolder(root);
    config.InitFileSystem(core.GetFileSystem(), L"en");
    core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    config.InitRenderSystem(core.GetRenderSystem(), L"en");
    config.InitTextManager(core.GetTextManager(), L"en");
    core.GetRenderSystem()->Set2DSizeInfo(1024.0f, 768.0f);
    core.GetRenderSystem()->Set2DOrthoInfo(1024.0f, 768.0f);
    core.GetRenderSystem()->UpdateWideKoef();
    core.GetSoundSystem()->Init();
    core.GetSoundSystem()->Load(L"DataLoc\\Sounds\\Sounds.xml");
    core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml");
    CLogic logic;
    Logic = &logic;
    CBenchEpisod episod;
    CGamePanel panel(&core, nullptr);
    panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0);
    panel.SetEpisode(&episod);
    qmxgame::CMouseCursor cursor(&core);
    CurrentUser = SUserInfo();
    CurrentUser.Difficulty = 1;
    if (busy) {
        for (int i = 0; i < CGamePanel::kRowSize; ++i) {
            const std::wstring name = L"item_" + std::to_wstring(i);
            SPredmetInfo& entry = logic.PushPredmets[name];
            entry.Count = 1;
            qmxcore::CMesh* mesh = nullptr;
            core.GetRenderSystem()->LoadMesh(L"Predmet_copper_coin.qmxm", mesh, nullptr, 1, 0);
            entry.Model.reset(mesh);
            CurrentUser.Inventory.push_back({name, 1});
        }
    }
    panel.Start();
    if (busy) {
        panel.SetMode(L"hog", L"bench_list");
        panel.SetMode(L"push", L"");
        panel.ShowHintAt({-200.0f, 0.0f, 100.0f}, nullptr, 0);
        panel.ShowHintAt({200.0f, 0.0f, 150.0f}, nullptr, 1);
        panel.UpdateMotion(1.0f, nullptr);
    }
    cursor.SetPosition2D({512.0f, 700.0f});
    for (auto _ : state) {
        // The flights keep their place in time, so every frame does the same work.
        panel.Update(0.0f, &cursor);
        panel.Render();
        panel.RenderHintsAndItems();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(busy ? "50 strip items, 8 lines, 2 flights" : "idle");
    Logic = nullptr;
    CurrentUser = SUserInfo();
}
BENCHMARK(BM_PanelFrame)->Arg(0)->Arg(1);

}  // namespace
