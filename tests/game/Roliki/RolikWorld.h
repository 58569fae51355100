#pragma once
// A game core on the null backends, configured as the game configures it, whose data
// folder holds the demo's interface, models, texts, sounds and clips beside a Data/Roliki
// folder of the test's own descriptions. The engine clock, the video player and the sound
// system move only when the test steps a frame. The cut-scene overlay is loaded from its
// demo file and reports the fade-to-black opacity it was drawn with.
#include <filesystem>
#include <string>
#include <vector>

#include "../Interface/InterfaceTestEngine.h"
#include "AppSetting.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Roliki/BaseRolik.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Timer.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"
#include "support/TempFolder.h"

namespace rolik_test {

// The folder the engine reads: the demo's folders linked in, Data/Roliki of its own.
class CRolikDataFolder {
public:
    CRolikDataFolder() {
        namespace fs = std::filesystem;
        const fs::path source(LW_SOURCE_DIR);
        fs::create_directories(temp.Root() / "Data/Roliki");
        for (const char* folder :
             {"Data/Interface", "Data/Models", "Data/Textures", "Data/Video", "DataLoc"})
            fs::create_directory_symlink(source / folder, temp.Root() / folder);
        fs::create_directory_symlink(fs::path(LW_FIXTURES_DIR), temp.Root() / "Fixtures");
    }
    void WriteDescription(const std::string& name, const std::string& xml) const {
        temp.Write("Data/Roliki/" + name, xml);
    }
    // The demo's own description files.
    void CopyDemoDescriptions() const {
        namespace fs = std::filesystem;
        fs::copy(fs::path(LW_SOURCE_DIR) / "Data/Roliki", temp.Root() / "Data/Roliki",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }

    testing_support::TempFolder temp;
};

class CWatchedOverlay : public CRolikInterfaceMenu {
public:
    explicit CWatchedOverlay(qmxgame::CGameCore* core) : CRolikInterfaceMenu(core, nullptr) {}
    int Render() override {
        blackDrawn.push_back(GetBlackAlpha());
        return CRolikInterfaceMenu::Render();
    }
    const std::wstring& Subtitle() const { return GetChild(L"LText")->GetText(); }
    float SubtitleAlpha() const { return GetChild(L"LText")->GetAlpha(); }

    std::vector<float> blackDrawn;
};

class CRolikWorld {
public:
    explicit CRolikWorld(const wchar_t* language = L"en")
        : engine(folder.temp.WPath(), language), overlay(&engine.core), cursor(&engine.core) {
        engine.core.SetClock(&clock);
        engine.core.GetVideoPlayer()->Init();
        qmxsound::CSoundSystem& sound = *engine.core.GetSoundSystem();
        sound.Init(4);
        sound.Load(L"DataLoc\\Sounds\\Sounds.xml");
        SetScreen(1024.0f, 768.0f);
        overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0);
        RolikInterfaceMenu = &overlay;
        CurrentUser = SUserInfo();
        qmxcore::CoreLog().ClearEntries();
    }
    ~CRolikWorld() {
        RolikInterfaceMenu = nullptr;
        LevelRolik = nullptr;
        CurrentUser = SUserInfo();
    }
    CRolikWorld(const CRolikWorld&) = delete;
    CRolikWorld& operator=(const CRolikWorld&) = delete;

    // The 2D space the display code hands over (globals and render system alike); an
    // ortho width above the 2D width is a wide screen.
    void SetScreen(float width, float height, float orthoWidth = 0.0f) {
        Width2D = width;
        Height2D = height;
        engine.SetScreen(width, height, orthoWidth);
    }
    // One frame as the main loop runs it: the clock, the clips, the sounds and the input
    // move, then the cut-scene updates and draws.
    void Frame(CBaseRolik& rolik, float dt) {
        clock.Advance(dt);
        engine.core.GetVideoPlayer()->Update(dt);
        engine.core.GetSoundSystem()->Update();
        engine.core.GetInputSystem()->Update();
        cursor.Update(dt);
        rolik.Update(dt, &cursor);
        rolik.Render();
    }
    // The player presses the overlay's skip button in one frame and lets go in the next.
    void ClickSkip(CBaseRolik& rolik, float dt) {
        qmxnull::CScriptedInput* input = qmxnull::GetScriptedInput(engine.core.GetInputSystem());
        const qmxcore::CRenderSystem* render = engine.core.GetRenderSystem();
        const qmxmath::Vec3 at = overlay.GetChild(L"BSkip")->GetPosition3D();
        input->MoveMouse(int(at.x + render->Get2DWidth() / 2),
                         int(render->Get2DHeight() / 2 - at.z));
        input->PressButton(0);
        Frame(rolik, dt);
        input->ReleaseButton(0);
        Frame(rolik, dt);
    }
    qmxsound::CSoundSystem& Sound() { return *engine.core.GetSoundSystem(); }

    // Outlives the core, whose sounds read it until they are gone.
    qmxcore::CManualClock clock;
    CRolikDataFolder folder;
    interface_test::CDemoEngine engine;
    CWatchedOverlay overlay;
    qmxgame::CMouseCursor cursor;
};

}  // namespace rolik_test
