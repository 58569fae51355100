// The story's data files as a modder may leave them: "Steps.xml", "Levels.xml",
// "Regions.xml" with "FormRegion.xml", "MiniGames.xml", "Roliki.xml" and "GPDialogs.xml"
// (read by the dialog manager). The first byte picks the file the rest of the input
// replaces; the others keep the demo's text. Every loader runs in start-up order on the
// null backends, then the lookups, the re-initialisation, a story started from the loaded
// steps for a few frames, and the release. Model and click-mesh files named by the input
// are pinned to the demo's, and inputs that climb out of the folder ("..") are skipped, so
// the input never makes us read other files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "EngineGlobals.h"
#include "FuzzFolder.h"
#include "Game.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

struct SSlot {
    const char* path;  // below the scratch folder
    std::string demo;  // what it holds when the input does not give it
    bool pinModels;    // a form file: its model files are pinned
};

const char* const kDemoCopies[] = {
    "Data/Level/Back_Wharf.xml",        "Data/Level/Back_Wharf.dat",
    "Data/MiniGame/MGButtons_v_01.xml", "Data/MiniGame/MGButtons_v_02.xml",
    "Data/MiniGame/MGButtons_v_03.xml", "Data/MiniGame/MGButtons_v_04.xml",
    "Data/MiniGame/MGButtons_v_05.xml", "Data/Models/GPDialogs.qmxm",
    "Data/Models/MGButtons.qmxm",
};

std::vector<SSlot>& Slots() {
    static std::vector<SSlot> slots = [] {
        std::vector<SSlot> made = {
            {"Data/Logic/Steps.xml", fuzzsupport::SourceFile("Data/Logic/Steps.xml"), false},
            {"Data/Level/Levels.xml", fuzzsupport::SourceFile("Data/Level/Levels.xml"), false},
            {"Data/Regions/Regions.xml", "<Regions><Region Xml=\"Region_Wharf.xml\"/></Regions>",
             false},
            {"Data/Regions/FormRegion.xml", "<FormRegion/>", true},
            {"Data/MiniGame/MiniGames.xml", fuzzsupport::SourceFile("Data/MiniGame/MiniGames.xml"),
             false},
            {"Data/Roliki/Roliki.xml",
             "<Roliki><Rolik Name=\"Rolik_Intro\" File=\"Rolik_Intro.xml\"/></Roliki>", false},
            {"Data/Interface/GPDialogs.xml",
             fuzzsupport::SourceFile("Data/Interface/GPDialogs.xml"), true},
        };
        for (const char* path : kDemoCopies)
            fuzzsupport::WriteFile(path, fuzzsupport::SourceFile(path));
        // A region of the demo's wharf file, so the region list has a scene to load.
        fuzzsupport::WriteFile("Data/Regions/Region_Wharf.xml",
                               fuzzsupport::SourceFile("Data/Level/Back_Wharf.xml"));
        return made;
    }();
    return slots;
}

void PinModels(TiXmlElement* element) {
    for (TiXmlElement* child = element; child != nullptr; child = child->NextSiblingElement()) {
        for (const TiXmlAttribute* attribute = child->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next()) {
            const std::string_view name = attribute->Name();
            if (qmxcore::EqualNoCase(name, "FileModel"))
                child->SetAttribute(attribute->Name(), "GPDialogs.qmxm");
            else if (qmxcore::EqualNoCase(name, "FileTriangle"))
                child->SetAttribute(attribute->Name(), "");
        }
        PinModels(child->FirstChildElement());
    }
}

// The form's text with its model files pinned; empty when it does not parse.
std::string Pinned(std::string_view bytes) {
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, bytes.data(), bytes.size(), L"fuzz") ||
        document.RootElement() == nullptr)
        return std::string();
    PinModels(document.RootElement());
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

struct SWorld {
    qmxgame::CGameCore core;
    SWorld() {
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        static_cast<qmxnull::CNullRenderDevice*>(core.GetRenderSystem()->GetDevice())
            ->SetRecording(false);
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(fuzzsupport::ScratchFolder().wstring());
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
    }
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (input.find("..") != std::string_view::npos)
        return 0;
    const fuzzsupport::CInScratch inScratch;
    std::vector<SSlot>& slots = Slots();
    SWorld& world = World();
    qmxcore::CoreLog().ClearEntries();
    const size_t chosen = data[0] % slots.size();
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string_view bytes = i == chosen ? input : std::string_view(slots[i].demo);
        if (slots[i].pinModels && i == chosen)
            fuzzsupport::WriteFile(slots[i].path, Pinned(bytes));
        else
            fuzzsupport::WriteFile(slots[i].path, bytes);
    }

    mGameCore = &world.core;
    CurrentUser = SUserInfo();
    CurrentUser.ExtrasOpen = false;
    CurrentUser.Name = L"Fuzz";
    CurrentUser.GamePart = 1;
    {
        CLogic logic;
        logic.LoadSteps(L"Data\\Logic\\Steps.xml");
        logic.LoadLevels();
        logic.LoadRegions();
        logic.LoadMiniGames();
        logic.LoadRoliki();
        logic.LoadGamePanelDialogs();
        logic.FindMiniGame(L"mg_lamp_lens");
        logic.FindRegion(L"Region_Wharf.xml");
        logic.ReInit();
        if (logic.Begin()) {
            for (int frame = 0; frame < 30; ++frame) {
                logic.Update(0.1f, nullptr);
                logic.Render();
            }
        }
        logic.SaveGame(1);
    }
    CurrentUser = SUserInfo();
    RequestedState = kScreenLoading;
    mGameCore = nullptr;
    return 0;
}
