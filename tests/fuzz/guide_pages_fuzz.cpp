// The guide's file on hostile bytes: the page and marker reader, then the window built from the
// same file (when it has every control) with each of its commands run in turn between frames,
// drawn after each. Model files named by the input are replaced by the test fixtures, so the
// input never makes us read other files.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AppGlobals.h"
#include "GuiFuzzWorld.h"
#include "Interface/GuideWnd.h"
#include "Player/SUserInfo.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxxml/XmlUpper.h"

namespace {

struct SWorld : gui_fuzz::SWorld {
    SWorld() : gui_fuzz::SWorld({0, 18}) {}
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

void GuideFrames(CGuideWnd& guide, float dt, int count) {
    SWorld& world = World();
    for (int frame = 0; frame < count; ++frame) {
        world.core.GetInputSystem()->Update();
        world.cursor.Update(dt);
        guide.Update(dt, &world.cursor);
        guide.Render();
    }
}

const wchar_t* const kGuideFuzzCommands[] = {
    L"Guide_OpenChapter0",    L"Guide_OpenSmallPic1",   L"Guide_MouseOverBigPick",
    L"Guide_NextImg",         L"Guide_CloseBigPic",     L"Guide_MouseOverBigPick",
    L"Guide_OpenChapter3",    L"Guide_SelectSmallPic2", L"Guide_OpenSmallPic4",
    L"Guide_PrevImg",         L"Guide_OpenBonusLevel",  L"Guide_NextImg",
    L"Guide_OpenChapter8",    L"Guide_OpenContent",     L"Guide_NextImg",
    L"Guide_SelectSmallPic4", L"Guide_OpenChapter5",    L"Guide_CloseWindow",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz") ||
        !document.RootElement()) {
        return 0;
    }
    SGuideContents contents;
    ReadGuidePages(document.RootElement(), contents);
    if (contents.bonusLimit > int(contents.pages.size())) {
        std::abort();
    }
    for (const SGuidePage& page : contents.pages) {
        if (page.key.size() > SGuidePage::kKeyChars) {
            std::abort();
        }
    }

    gui_fuzz::PinFiles(document.RootElement());
    SWorld& world = World();
    CGuideWnd guide(&world.core, nullptr);
    GuideWnd = &guide;
    if (guide.Load(document.RootElement(), nullptr, 9, 0) < 0) {
        GuideWnd = nullptr;
        return 0;
    }
    CurrentUser.BonusOpened = int(size % 2);
    guide.Show(1);
    auto* input = qmxnull::GetScriptedInput(world.core.GetInputSystem());
    input->MoveMouse(640, 400);
    qmxgame::SCommandEvent event;
    for (const wchar_t* command : kGuideFuzzCommands) {
        world.core.GetScriptFunctions()->RunCommand(command, event);
        GuideFrames(guide, 0.05f, 2);
        GuideFrames(guide, 0.0f, 1);
        if (guide.GetPage() < 0 || guide.GetPage() > int(guide.GetPages().size())) {
            std::abort();
        }
    }
    guide.ReLoadTexts();
    guide.ReInit();
    guide.Hide();
    GuideWnd = nullptr;
    CurrentUser = SUserInfo();
    world.core.GetRenderSystem()->GetTextRenderer().ClearRecord();
    return 0;
}
