// Form layouts on hostile bytes: the layout reader, then the whole form built from it on
// the null backends (controls, pictures from the test models, fonts, texts), a few frames
// of scripted clicks, keys and typing, drawing, re-initialisation and text reloading, and
// every message box of the form laid out and shown. Model and click-mesh files named by
// the input are replaced by the test fixtures, so the input never makes us read other
// files.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GuiFuzzWorld.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/Font.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GUILayout.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

int gCommands = 0;
void Count() {
    ++gCommands;
}
void CountList(int, int) {
    ++gCommands;
}

struct SWorld : gui_fuzz::SWorld {
    SWorld() : gui_fuzz::SWorld({0, 18, 22, 30}) {
        for (const wchar_t* name : {L"SampleOk", L"SampleCancel", L"SampleCheck", L"TestOk"}) {
            core.GetScriptFunctions()->AddCommand(name, &Count);
        }
        core.GetScriptFunctions()->AddCommand(L"SampleListDelete", &CountList);
    }
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz") ||
        !document.RootElement()) {
        return 0;
    }
    qmxgame::SGUIFormInfo info;
    qmxgame::ReadGUILayout(document.RootElement(), L"fuzz", info);
    gui_fuzz::PinFiles(document.RootElement());

    SWorld& world = World();
    qmxgame::CGUIForm form(&world.core, nullptr);
    if (form.Load(document.RootElement(), nullptr, 9, 0) < 0) {
        return 0;
    }
    auto* input = qmxnull::GetScriptedInput(world.core.GetInputSystem());
    // A few frames: the cursor over a spread of points, a click, keys and typing.
    const int points[][2] = {{640, 480}, {490, 630}, {300, 400}, {800, 500}};
    for (const auto& point : points) {
        input->MoveMouse(point[0], point[1]);
        input->PressButton(0);
        input->TypeText(L"ab\x0401");
        input->PressKey(qmxcore::kVkDown);
        for (int frame = 0; frame < 2; ++frame) {
            world.core.GetInputSystem()->Update();
            world.cursor.Update(0.05f);
            form.Update(0.05f, &world.cursor);
            input->ReleaseButton(0);
            input->ReleaseKey(qmxcore::kVkDown);
            input->PressKey(qmxcore::kVkBack);
        }
        input->ReleaseKey(qmxcore::kVkBack);
    }
    for (auto* child = form.IterateChild(nullptr); child; child = form.IterateChild(child)) {
        if (auto* box = dynamic_cast<qmxgame::CGUIMessageBox*>(child)) {
            box->SetTitle3D(L"Title", 1, L"", 100.0f);
            box->SetText3D(L"A text that is long enough to wrap a few times", 1, L"", 80.0f);
            box->SetButtonProperty(L"OK", L"", L"Close");
            box->SetCheckProperty(1, L"Tick");
            box->VisibleBox(int(size % 3), int(size % 3) * 4);
            box->UpdateBox(0.05f, &world.cursor);
        }
        child->GetRectRender2D(0, 1);
        child->GetTextLenght3D();
    }
    form.SetScaleX(0.2f);
    form.SetScaleZ(0.2f);
    form.SetAlpha(0.5f);
    form.Render();
    form.ReInit();
    form.ReLoadTexts();
    form.Render();
    world.core.GetRenderSystem()->GetTextRenderer().ClearRecord();
    return 0;
}
