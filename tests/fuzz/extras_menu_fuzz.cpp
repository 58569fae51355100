// The extras' window file on hostile bytes: the layout and its `Component` (cut-scenes,
// mini-games, music tracks, the progress bar), then the screen opened, every page visited,
// items stepped both ways, tracks chosen and played to their end, clicks spread over the
// screen, drawn, closed and opened again. The page actions that copy files or set the
// wallpaper are left out: they reach outside the input. Model and click-mesh files named by
// the input are replaced by the test fixtures.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game.h"
#include "GuiFuzzWorld.h"
#include "Interface/ExtrasMenuExt.h"
#include "Player/SUserInfo.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

struct SWorld : gui_fuzz::SWorld {
    SWorld() : gui_fuzz::SWorld({0, 18, 22, 28}) {}
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

void Frames(CExtrasMenuExt& extras, int count, float dt) {
    SWorld& world = World();
    for (int frame = 0; frame < count; ++frame) {
        world.core.GetInputSystem()->Update();
        world.cursor.Update(dt);
        extras.Update(dt, &world.cursor);
        extras.Render();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz") ||
        !document.RootElement()) {
        return 0;
    }
    gui_fuzz::PinFiles(document.RootElement());

    SWorld& world = World();
    CurrentUser = SUserInfo();
    CurrentUser.PassedMiniGames = {L"B9_MG"};
    const int savedRequest = RequestedState;
    CExtrasMenuExt extras(&world.core, nullptr);
    ExtrasMenuExt = &extras;
    if (extras.Load(document.RootElement(), nullptr, 9, 0) < 0) {
        ExtrasMenuExt = nullptr;
        return 0;
    }
    auto* input = qmxnull::GetScriptedInput(world.core.GetInputSystem());
    extras.Show(0);
    Frames(extras, 2, 0.05f);
    for (int page : {CExtrasMenuExt::kConcept, CExtrasMenuExt::kVideo, CExtrasMenuExt::kMinigames,
                     CExtrasMenuExt::kMusic, CExtrasMenuExt::kWallpapers}) {
        extras.OpenPage(page);
        for (int step = 0; step < 18; ++step)
            extras.StepShownItem(step % 5 != 4);
        if (page == CExtrasMenuExt::kVideo || page == CExtrasMenuExt::kMinigames)
            extras.SetSaveEtc();
        extras.SetVisible(1);
        Frames(extras, 2, 0.05f);
    }
    extras.OpenPage(CExtrasMenuExt::kMusic);
    extras.StepShownItem(false);
    Frames(extras, 3, 0.5f);
    // Presses over a spread of points: rows, arrows and page buttons wherever the input put them.
    for (int x = 100; x < 1000; x += 150) {
        for (int y = 80; y < 720; y += 110) {
            input->MoveMouse(x, y);
            input->PressButton(0);
            Frames(extras, 1, 0.05f);
            input->ReleaseButton(0);
            Frames(extras, 1, 0.05f);
            if (!extras.GetVisible())
                extras.Show(0);
            if (extras.GetPage() != CExtrasMenuExt::kMusic)
                extras.OpenPage(CExtrasMenuExt::kMusic);
        }
    }
    Frames(extras, 4, 30.0f);
    extras.ReLoadTexts();
    extras.ReInit();
    extras.CloseWindow();
    extras.Show(0);
    Frames(extras, 2, 0.05f);
    extras.Hide();
    ExtrasMenuExt = nullptr;
    CurrentUser = SUserInfo();
    RequestedState = savedRequest;
    world.core.GetRenderSystem()->GetTextRenderer().ClearRecord();
    return 0;
}
