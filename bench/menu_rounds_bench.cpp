// Resident memory of the real game over rounds of leaving to the main menu and playing on,
// played as a player does with the X server's own mouse: on the wharf the panel's menu
// button, the pause menu's "Main menu", "Play" and the play menu's main story, back onto the
// wharf. The player starts from a profile saved on the wharf (tests/fixtures/profiles/
// wharf_tess.dat, the one the MenuRounds walk saves when it leaves the wharf). After each
// arrival on the wharf, once it has settled, the game's resident memory, open files and
// threads are read from /proc. The screen the game is on is read from its log ("Screen N
// entered"); the pixels of the buttons the player clicks tell that it is drawn and ready.
//
// Needs a display with the test extension, 1920 x 1200 so that the window opens at
// 1280 x 960: `tests/support/run-under-xvfb build/release/bench/menu_rounds_bench`.
// Counters: resident MB on the first arrival, after the first round, after the last and the
// most after any round, and the growth per round from the first round to the last; each
// round's figures go to the error stream.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "app_desktop/GameProcess.h"
#include "app_desktop/LogoSignature.h"
#include "app_desktop/XSession.h"

namespace {

namespace fs = std::filesystem;
using appdesktop::CGameProcess;
using appdesktop::CPrivateHome;
using appdesktop::CXSession;
using appdesktop::SRgb;
using appdesktop::SScreenImage;

struct SSpot {
    int x, y;
};
// Window pixels of the 1280 x 960 window. The game draws its own pointer, so none of them
// lies where the pointer rests.
constexpr SSpot kDoor{970, 420};             // the lighthouse's purple door
constexpr SSpot kPanelMenu{1100, 915};       // the panel's menu button
constexpr SSpot kMainMenuButton{560, 543};   // the pause menu's "Main menu"
constexpr SSpot kPlayButton{640, 494};       // the main menu's "Play"
constexpr SSpot kMainStoryButton{560, 410};  // the play menu's main story
constexpr SSpot kMainStoryFace{500, 410};    // its face, clear of its text
constexpr SSpot kCorner{20, 20};             // nothing of any menu lies there
constexpr SSpot kAside{640, 20};             // where the pointer rests between clicks

// The game's screen states that the rounds pass.
constexpr int kScreenMainMenu = 0;
constexpr int kScreenGame = 8;
constexpr int kScreenPause = 10;

bool Near(const SRgb& c, int r, int g, int b) {
    constexpr int kTolerance = 14;
    return std::abs(c.r - r) <= kTolerance && std::abs(c.g - g) <= kTolerance &&
           std::abs(c.b - b) <= kTolerance;
}
const SRgb& At(const SScreenImage& shot, SSpot spot) {
    return shot.At(spot.x, spot.y);
}
// A menu button's face at full strength: its window has faded in and takes clicks.
bool ButtonFace(const SScreenImage& s, SSpot spot) {
    const SRgb& c = At(s, spot);
    return Near(c, 70, 90, 140) || Near(c, 79, 98, 147);
}

// The screen the game entered last, from the log's rows "Screen N entered from M"; -1 before
// the first.
int LastScreen(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rows = text.str();
    const std::string mark = "Screen ";
    int screen = -1;
    for (size_t at = rows.find(mark); at != std::string::npos; at = rows.find(mark, at + 1)) {
        size_t end = at + mark.size();
        while (end < rows.size() && std::isdigit(static_cast<unsigned char>(rows[end])))
            ++end;
        if (end > at + mark.size() && rows.compare(end, 9, " entered ") == 0)
            screen = std::atoi(rows.c_str() + at + mark.size());
    }
    return screen;
}

struct SView {
    int screen;
    const SScreenImage& shot;
};

bool OnWharf(const SView& v) {
    return v.screen == kScreenGame && Near(At(v.shot, kDoor), 90, 74, 122);
}
bool InPauseMenu(const SView& v) {
    return v.screen == kScreenPause && ButtonFace(v.shot, kMainMenuButton);
}
// The play menu opens over the main menu without a screen of its own.
bool InPlayMenu(const SView& v) {
    return v.screen == kScreenMainMenu && ButtonFace(v.shot, kMainStoryFace);
}
bool InMainMenu(const SView& v) {
    return v.screen == kScreenMainMenu && ButtonFace(v.shot, kPlayButton) && !InPlayMenu(v);
}

struct SProcessState {
    double residentMb = 0.0;
    double anonymousMb = 0.0;
    int threads = 0;
    int files = 0;
};

// The /proc/<pid>/status field `name` ("VmRSS:"), in kB.
long StatusField(const std::string& status, const std::string& name) {
    const size_t at = status.find(name);
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + name.size());
}

SProcessState ReadProcess(pid_t pid) {
    const std::string folder = "/proc/" + std::to_string(pid);
    std::ifstream in(folder + "/status");
    std::stringstream text;
    text << in.rdbuf();
    SProcessState state;
    state.residentMb = static_cast<double>(StatusField(text.str(), "VmRSS:")) / 1024.0;
    state.anonymousMb = static_cast<double>(StatusField(text.str(), "RssAnon:")) / 1024.0;
    state.threads = static_cast<int>(StatusField(text.str(), "Threads:"));
    if (DIR* fds = ::opendir((folder + "/fd").c_str())) {
        while (const dirent* entry = ::readdir(fds)) {
            state.files += entry->d_name[0] != '.' ? 1 : 0;
        }
        ::closedir(fds);
    }
    return state;
}

class CPlayer {
public:
    CPlayer(CXSession& x, CGameProcess& game, fs::path log)
        : mX(x), mGame(game), mLog(std::move(log)) {}

    bool Open() {
        mWindow = 0;
        return Until([&] {
            mWindow = mX.FindWindow(mGame.Pid(), "Lantern Wharf");
            return mWindow != 0 && mX.IsShown(mWindow);
        });
    }
    // Captures until `seen` holds on two pictures in a row; `between` after each other one.
    bool WaitFor(const std::function<bool(const SView&)>& seen,
                 const std::function<void()>& between = {}) {
        int inRow = 0;
        return Until([&] {
            if (!mX.Capture(mWindow, mShot))
                return false;
            inRow = seen(SView{LastScreen(mLog), mShot}) ? inRow + 1 : 0;
            if (inRow == 0 && between)
                between();
            return inRow >= 2;
        });
    }
    // A press and a release some frames apart, then the pointer off every button.
    void Click(SSpot spot) {
        mX.MovePointer(mWindow, spot.x, spot.y);
        Pause(200);
        mX.PressLeft();
        Pause(150);
        mX.ReleaseLeft();
        Pause(100);
        mX.MovePointer(mWindow, kAside.x, kAside.y);
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    Window GetWindow() const { return mWindow; }
    // The last picture taken, kept in LW_SCREENSHOT_DIR when it is set: where a run stopped.
    void KeepLastPicture() const {
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR"); folder && mShot.width > 0)
            appdesktop::SavePpm(mShot, std::string(folder) + "/menu_rounds_stop.ppm");
    }

private:
    bool Until(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (mGame.IsRunning() && std::chrono::steady_clock::now() < limit) {
            if (done())
                return true;
            Pause(100);
        }
        return false;
    }

    CXSession& mX;
    CGameProcess& mGame;
    fs::path mLog;
    Window mWindow = 0;
    SScreenImage mShot;
};

// The main menu to the wharf: "Play", the main story, the level loaded and settled.
bool PlayOn(CPlayer& player) {
    if (!player.WaitFor(InMainMenu))
        return false;
    CPlayer::Pause(500);  // the menu's own fade-in
    player.Click(kPlayButton);
    if (!player.WaitFor(InPlayMenu))
        return false;
    player.Click(kMainStoryButton);
    if (!player.WaitFor(OnWharf))
        return false;
    CPlayer::Pause(2000);
    return true;
}

bool LeaveToMenu(CPlayer& player) {
    player.Click(kPanelMenu);
    if (!player.WaitFor(InPauseMenu))
        return false;
    player.Click(kMainMenuButton);
    return true;
}

void BM_MenuRoundsResident(benchmark::State& state) {
    CXSession x;
    if (!x.IsOpen() || !x.CanFakeInput()) {
        state.SkipWithError("needs a display with the X test extension (run-under-xvfb)");
        return;
    }
    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CPrivateHome home;
        fs::create_directories(home.SaveFolder() / "Users");
        fs::copy_file(fs::path(LW_SOURCE_DIR) / "tests/fixtures/profiles/wharf_tess.dat",
                      home.SaveFolder() / "Users" / "Tess.dat");
        std::ofstream(home.SaveFolder() / "game.ini")
            << "[Game]\nPlayerName=Tess\n[Video]\nFullScreen=0\nWidth=1280\nHeight=960\n";
        CGameProcess game;
        if (!game.Start(LW_GAME_EXECUTABLE, LW_SOURCE_DIR, home.Environment(),
                        home.Root() / "output.txt")) {
            state.SkipWithError("the game did not start");
            return;
        }
        CPlayer player(x, game, home.Log());
        if (!player.Open()) {
            state.SkipWithError("no game window");
            return;
        }
        // The logos, the start screen and the intro, each clicked away.
        int clicks = 0;
        const bool menu = player.WaitFor(InMainMenu, [&] {
            if (++clicks % 10 == 0)
                player.Click(kCorner);
        });
        if (!menu || !PlayOn(player)) {
            player.KeepLastPicture();
            state.SkipWithError(("never reached the wharf; the game: " + game.Describe()).c_str());
            return;
        }
        const SProcessState arrival = ReadProcess(game.Pid());
        SProcessState first, last;
        double most = 0.0;
        for (int round = 1; round <= rounds; ++round) {
            if (!LeaveToMenu(player) || !PlayOn(player)) {
                player.KeepLastPicture();
                state.SkipWithError(
                    ("round " + std::to_string(round) +
                     " did not come back to the wharf; the game: " + game.Describe())
                        .c_str());
                return;
            }
            last = ReadProcess(game.Pid());
            most = std::max(most, last.residentMb);
            if (round == 1)
                first = last;
            std::fprintf(stderr,
                         "round %d: resident %.1f MB (anonymous %.1f), %d threads, %d files\n",
                         round, last.residentMb, last.anonymousMb, last.threads, last.files);
        }
        x.SendDeleteWindow(player.GetWindow());
        for (int wait = 0; wait < 100 && game.IsRunning(); ++wait)
            CPlayer::Pause(100);
        state.counters["arrival_mb"] = arrival.residentMb;
        state.counters["round1_mb"] = first.residentMb;
        state.counters["last_mb"] = last.residentMb;
        state.counters["most_mb"] = most;
        state.counters["anon_round1_mb"] = first.anonymousMb;
        state.counters["anon_last_mb"] = last.anonymousMb;
        state.counters["kb_per_round"] =
            rounds > 1 ? (last.residentMb - first.residentMb) * 1024.0 / (rounds - 1) : 0.0;
        state.counters["threads"] = last.threads - first.threads;
        state.counters["files"] = last.files - first.files;
    }
}
BENCHMARK(BM_MenuRoundsResident)->Arg(50)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
