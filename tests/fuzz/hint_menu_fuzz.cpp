// The hint file on hostile bytes: the whole reader (box, records, keys, arrow, bob), then
// every hint queued in turn with placements, fades and frames taken from the input, clicks
// on the box, drawing, text reloading and hiding. Model and animation files named by the
// input are replaced by the test fixtures, so the input never makes us read other files.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GuiFuzzWorld.h"
#include "Interface/HintMenu.h"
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

// The fixture animation with its model path filled in, written once to the temp folder.
const std::string& ArrowAnimation() {
    static const std::string path = [] {
        std::ifstream in(gui_fuzz::Fixtures() + "hint_arrow_anim.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const std::string token = "$FIXTURES";
        const std::string folder = gui_fuzz::Fixtures().substr(0, gui_fuzz::Fixtures().size() - 1);
        for (size_t at = content.find(token); at != std::string::npos;
             at = content.find(token, at + folder.size())) {
            content.replace(at, token.size(), folder);
        }
        const std::string out =
            (std::filesystem::temp_directory_path() / "hint_menu_fuzz_arrow_anim.xml").string();
        std::ofstream(out) << content;
        return out;
    }();
    return path;
}

struct SWorld : gui_fuzz::SWorld {
    SWorld() : gui_fuzz::SWorld({0, 18, 24}) {}
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SWorld& world = World();
    CHintMenu hints(&world.core);
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz") ||
        !document.RootElement()) {
        return 0;
    }
    gui_fuzz::PinFiles(document.RootElement(), gui_fuzz::Fixtures() + "hint_models.qmxm",
                       ArrowAnimation());
    TiXmlPrinter printer;
    document.Accept(&printer);
    if (!hints.LoadFromBytes(printer.CStr(), printer.Size(), L"fuzz")) {
        return 0;
    }

    // Every hint by its name from the file, placed by codes taken from the input.
    auto* input = qmxnull::GetScriptedInput(world.core.GetInputSystem());
    const TiXmlElement* root = document.RootElement();
    unsigned seed = static_cast<unsigned>(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 31u + data[i];
    }
    int shown = 0;
    for (const TiXmlElement* text = qmxxml::IterateChildrenElementUpper(root, "Text", nullptr);
         text && shown < 8; text = qmxxml::IterateChildrenElementUpper(root, "Text", text)) {
        const std::wstring name = qmxxml::GetAttributeText(text, "Name");
        seed = seed * 1103515245u + 12345u;
        const int h = int(seed >> 8) % 4;
        const int v = int(seed >> 12) % 10;
        const qmxmath::Vec3 target{float(int(seed >> 16) % 3000 - 1500), 0.0f,
                                   float(int(seed >> 4) % 2200 - 1100)};
        if (!hints.SetCurrentHint(name)) {
            continue;
        }
        ++shown;
        hints.Show(target, int(seed & 1), int(seed >> 1) & 1, int(seed >> 2) & 1,
                   float(int(seed >> 20) % 200), float(int(seed >> 24) % 4), h, v);
        input->MoveMouse(int(seed % 1280), int((seed >> 3) % 960));
        input->PressButton(0);
        for (int frame = 0; frame < 3; ++frame) {
            world.core.GetInputSystem()->Update();
            world.cursor.Update(0.05f);
            hints.Update(0.3f, &world.cursor);
            hints.Render();
            input->ReleaseButton(0);
        }
        qmxmath::Rect2 rect;
        hints.GetRect(rect, int(seed >> 5) & 1);
        hints.GetCheck();
        hints.ReLoadTexts();
        hints.ReInit();
        if (seed & 8) {
            hints.Hide(int(seed >> 9) & 1, float(int(seed >> 10) % 3));
        }
    }
    hints.Render();
    hints.Hide(1, 0.0f);
    world.core.GetRenderSystem()->GetTextRenderer().ClearRecord();
    return 0;
}
