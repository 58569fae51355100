// The credits file on hostile bytes: the layout and the pages (fonts, lines, logos), then the
// window opened, its pages turned both ways by clicks and calls, drawn on every page, its
// texts reloaded, re-initialised and closed by OK and by Esc. Model and click-mesh files
// named by the input are replaced by the test fixtures, so the input never makes us read
// other files.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game.h"
#include "GuiFuzzWorld.h"
#include "Interface/CreditsMenu.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/Font.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

struct SWorld : gui_fuzz::SWorld {
    SWorld() : gui_fuzz::SWorld({0, 20, 26}) {}
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

void Frames(CCreditsMenu& credits, int count) {
    SWorld& world = World();
    for (int frame = 0; frame < count; ++frame) {
        world.core.GetInputSystem()->Update();
        world.cursor.Update(0.05f);
        credits.Update(0.05f, &world.cursor);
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
    CCreditsMenu credits(&world.core, nullptr);
    CreditsMenu = &credits;
    if (credits.Load(document.RootElement(), nullptr, 9, 0) < 0) {
        CreditsMenu = nullptr;
        return 0;
    }
    auto* input = qmxnull::GetScriptedInput(world.core.GetInputSystem());
    ReturnState = int(size % 2) * kScreenPause;
    credits.Show();
    Frames(credits, 14);
    // Presses over a spread of points: the arrows and OK wherever the input put them.
    const int points[][2] = {{400, 640}, {760, 640}, {640, 480}, {560, 640}};
    for (const auto& point : points) {
        input->MoveMouse(point[0], point[1]);
        input->PressButton(0);
        Frames(credits, 1);
        input->ReleaseButton(0);
        Frames(credits, 1);
        credits.Render();
    }
    const size_t pages = credits.GetPages().size();
    for (size_t page = 0; page <= pages && page < 64; ++page) {
        credits.NextPage();
        credits.Render();
    }
    credits.PrevPage();
    credits.ShowPage(-1, int(pages) + 3);
    credits.ReLoadTexts();
    credits.ReInit();
    credits.Render();
    Frames(credits, 12);
    credits.Show();
    Frames(credits, 14);
    input->PressKey(qmxcore::kVkEscape);
    Frames(credits, 1);
    input->ReleaseKey(qmxcore::kVkEscape);
    Frames(credits, 12);
    CreditsMenu = nullptr;
    world.core.GetRenderSystem()->GetTextRenderer().ClearRecord();
    return 0;
}
