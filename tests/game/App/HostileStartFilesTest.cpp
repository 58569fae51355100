// The whole program started over an installation whose render settings or cursor file is
// nested 200,000 deep or cut inside a UTF-8 sequence: the file is refused with a logged
// error, the built-in settings or the system cursor stand in, and the game reaches its menu
// and shuts down as always.
#include <filesystem>
#include <string>

#include "AppHarness.h"
#include "AppSetting.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WindowSystem.h"

namespace {

namespace fs = std::filesystem;

std::string DeepXml(const std::string& root) {
    std::string text = "<" + root + ">";
    for (int i = 0; i < 200000; ++i)
        text += "<a>";
    for (int i = 0; i < 200000; ++i)
        text += "</a>";
    return text + "</" + root + ">";
}

using apptest::MakeInstall;

struct SHostileStart {
    const char* name;
    const char* file;
    std::string bytes;
    const char* loggedByApp;  // the start-up stage's own line
};

TEST(HostileStartFiles, BrokenSettingsOrCursorFileStillReachTheMenu) {
    const SHostileStart cases[] = {
        {"deep settings", "Data/BaseSetings.xml", DeepXml("RenderSetings"), "Init render setings."},
        {"cut settings", "Data/BaseSetings.xml", "<RenderSetings><Seting Name=\"MT_CAF\xC3",
         "Init render setings."},
        {"deep cursors", "Data/Cursors/Cursors.xml", DeepXml("Cursors"),
         "Load info for mouse cursor."},
        {"cut cursors", "Data/Cursors/Cursors.xml", "<Cursors><Cursor Name=\"caf\xC3",
         "Load info for mouse cursor."},
    };
    for (const SHostileStart& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::CScratchHome home;
        MakeInstall(home.root / "install", c.file, c.bytes);
        fs::current_path(home.root / "install");

        apptest::SDrivenEnvironment run;
        bool menu = false;
        apptest::CStartScreenClicker clicker;
        run.environment.onTurn = [&](int turn) {
            clicker.Turn(turn);
            if (!menu && (ScreenState == kScreenMainMenu || turn == 5000)) {
                menu = ScreenState == kScreenMainMenu;
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            }
        };
        EXPECT_EQ(WinMain(run.environment), 0);
        EXPECT_TRUE(menu) << "the game never reached its menu";

        const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
        EXPECT_TRUE(apptest::InOrder(lines, {c.loggedByApp, "Init render [OK].", "Init. OK.",
                                             "Start game [OK].", "WinApp. OK."}));
        bool parseError = false;
        for (const std::string& line : lines)
            parseError = parseError || line.rfind("Load xml ", 0) == 0;
        EXPECT_TRUE(parseError) << "the guarded parse logged nothing";
    }
}

}  // namespace
