// The real executable tried as a player would, with the server's own mouse (the X test
// extension): the logos clicked away, the loading screen, the start screen clicked, the
// intro video skipped by a click, "B_play", the play menu's main story, the intro
// cut-scene on screen, then the chapter's first scene, the ferry landing: the difficulty
// window over it answered casual, the ferryman's lesson box clicked through by a click on
// him, and the gate opened under the gate's box; closing the window stores the player's step.
// Each screen is told by pixels of the demo's own art, read back from the window.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "AppDesktopTest.h"
#include "LogoSignature.h"

namespace appdesktop {

namespace {

namespace fs = std::filesystem;

// The window opens at the design size (1280 x 960), so design points are window pixels.
struct SPoint {
    int x, y;
};
// The loading screen's progress bar, past its middle.
constexpr SPoint kLoadingBar{640, 776};
// The start screen's "click" line, once faded in.
constexpr SPoint kStartScreenText{640, 664};
// The ground of the intro video, at the bottom right where the menus leave the side bare.
constexpr SPoint kIntroGround{1260, 900};
// The cut-scene: the harbour's water in its film's first shot, between the black bars of its
// frame.
constexpr SPoint kCutSceneSea{452, 560};
constexpr SPoint kCutSceneBar{640, 920};
constexpr SPoint kPlayButton{640, 494};  // "B_play" of the main menu
// Where "B_play" is read once the pointer is on it: left of the pointer and its text.
constexpr SPoint kPlayLit{500, 480};
constexpr SPoint kMainStoryButton{560, 410};  // "B1" of the play menu, left of its text
// Where "B1" is read: up and left of the pointer, whose arrow the server draws in.
constexpr SPoint kMainStoryLit{500, 392};
constexpr SPoint kCorner{20, 20};  // nothing of any menu lies there
// The ferry landing: its sea at the left edge, the ferryman, the gate in the fence and the
// dark gateway behind it, seen once the gate has swung open.
constexpr SPoint kLandingSea{20, 380};
constexpr SPoint kFerryman{450, 505};
constexpr SPoint kGate{720, 600};
constexpr SPoint kGateway{720, 450};
// The lessons' boxes, clear of their texts: the ferryman's over the sky right of him, the gate's
// over the sea left of the ferryman.
constexpr SPoint kFerrymanBox{540, 245};
constexpr SPoint kGateBox{330, 420};
// The difficulty window's casual button, left of its middle.
constexpr SPoint kCasualButton{520, 480};
// The casual button's face, up and left of where it is clicked.
constexpr SPoint kCasualFace{460, 440};

bool IsGround(const SRgb& c) {
    return c.g >= 35 && c.g >= c.b + 3 && c.g >= c.r + 5;
}

// The harbour at dusk: blue-green water, where the sky above it is a bluer grey.
bool IsSea(const SRgb& c) {
    return c.b >= c.r + 30 && c.g >= c.r + 15;
}

bool Near(const SRgb& c, int r, int g, int b, int tolerance = 14) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

enum EScreen { kOther, kLogo, kLoadingScreen, kStartScreen, kIntroVideo, kMainMenu };

EScreen Classify(const SScreenImage& shot) {
    if (Near(shot.At(kPlayButton.x, kPlayButton.y), 80, 99, 148)) {
        return kMainMenu;
    }
    if (Near(shot.At(kLoadingBar.x, kLoadingBar.y), 90, 200, 120)) {
        return Near(shot.At(kStartScreenText.x, kStartScreenText.y), 255, 245, 220)
                   ? kStartScreen
                   : kLoadingScreen;
    }
    if (IsGround(shot.At(kIntroGround.x, kIntroGround.y))) {
        return kIntroVideo;
    }
    // A logo: a picture in the middle of a black screen (the loading screen's black is not
    // quite black).
    if (Near(shot.At(kCorner.x, kCorner.y), 0, 0, 0, 0)) {
        for (int x = 440; x < 840; x += 8) {
            if (!Near(shot.At(x, 480), 0, 0, 0, 0)) {
                return kLogo;
            }
        }
    }
    return kOther;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Utf16(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

class NewPlayerClicks : public AppDesktop {
protected:
    // A press and a release some frames apart, as a hand clicks.
    void ClickAt(SPoint at) {
        x.MovePointer(window, at.x, at.y);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        x.PressLeft();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        x.ReleaseLeft();
    }
    // Captures until `done` holds on two pictures in a row (a fading screen is passed by),
    // doing `between` after each picture that does not.
    // With `maxPictures`, gives up after that many pictures.
    bool WaitForPicture(const std::function<bool(const SScreenImage&)>& done,
                        const std::function<void(const SScreenImage&)>& between = {},
                        int maxPictures = 0) {
        int inRow = 0;
        int pictures = 0;
        return WaitFor([&] {
                   if (!game.IsRunning() || !x.Capture(window, shot)) {
                       return !game.IsRunning();
                   }
                   if (maxPictures > 0 && ++pictures > maxPictures) {
                       return true;
                   }
                   inRow = done(shot) ? inRow + 1 : 0;
                   if (inRow == 0 && between) {
                       between(shot);
                   }
                   return inRow >= 2;
               }) &&
               game.IsRunning() && inRow >= 2;
    }
    void Keep(const std::string& name) {
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
            SavePpm(shot, std::string(folder) + "/new_player_" + name + ".ppm");
        }
    }

    SScreenImage shot;
};

TEST_F(NewPlayerClicks, FromTheLogosThroughTheMenusToTheWharf) {
    if (!x.CanFakeInput()) {
        GTEST_SKIP() << "the X server has no test extension to click with";
    }
    const fs::path users = home.SaveFolder() / "Users";
    fs::create_directories(users);
    fs::copy_file(fs::path(LW_FIXTURES_DIR) / "profiles" / "new_anna.dat", users / "Anna.dat");
    std::ofstream(home.SaveFolder() / "game.ini")
        << "[Game]\nPlayerName=Anna\n[Video]\nFullScreen=0\nWidth=1280\nHeight=960\n";

    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();

    // Logos, loading, the start screen and the intro, each clicked away as it shows.
    bool logoSeen = false, loadingSeen = false, startSeen = false, introSeen = false;
    int startPictures = 0;
    std::string way;  // one letter a picture, capitals where a click followed
    std::string why;
    const bool menu = WaitForPicture(
        [](const SScreenImage& picture) { return Classify(picture) == kMainMenu; },
        [&](const SScreenImage& picture) {
            EScreen screen = Classify(picture);
            if (startSeen && screen == kLogo) {
                screen = kIntroVideo;  // the clip fading in from black, not a logo
            }
            logoSeen = logoSeen || screen == kLogo || ShowsFirstLogo(picture, why);
            loadingSeen = loadingSeen || screen == kLoadingScreen;
            startSeen = startSeen || screen == kStartScreen;
            introSeen = introSeen || (startSeen && screen == kIntroVideo);
            // Only what waits for a click gets one: a logo, the start screen, the video. The
            // start screen is clicked again only when it stays long after a click: while it
            // fades out into the video it still shows, and a second click then would skip
            // the video unseen.
            const bool clickStart = screen == kStartScreen && startPictures++ % 8 == 0;
            const bool click =
                (!loadingSeen && screen == kLogo) || clickStart || screen == kIntroVideo;
            way += (click ? "OLBSIM" : "olbsim")[screen];
            if (click) {
                ClickAt(kCorner);
            }
        });
    Keep("main_menu");
    SCOPED_TRACE(
        "the pictures before the menu (o other, l logo, b loading, s start screen, i "
        "intro; capitals clicked): " +
        way);
    ASSERT_TRUE(menu) << "the main menu never came; the game: " << game.Describe();
    EXPECT_TRUE(loadingSeen);
    EXPECT_TRUE(startSeen);
    EXPECT_TRUE(introSeen) << "no frame of the intro video between the start screen and the menu";
    EXPECT_TRUE(logoSeen);

    // "B_play" once the menu has faded in, then the play menu's main story once its window
    // has settled under the pointer.
    ASSERT_TRUE(WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kPlayButton.x, kPlayButton.y), 80, 99, 148, 3);
    })) << "the main menu never settled";
    // A button takes a press only once it has lit under the pointer, which a slow frame can
    // delay: the pointer goes first, the press after the light.
    x.MovePointer(window, kPlayButton.x, kPlayButton.y);
    ASSERT_TRUE(WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kPlayLit.x, kPlayLit.y), 100, 130, 190, 3);
    })) << "\"B_play\" never lit under the pointer";
    ClickAt(kPlayButton);
    x.MovePointer(window, kMainStoryButton.x, kMainStoryButton.y);
    const bool playMenu = WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kMainStoryLit.x, kMainStoryLit.y), 100, 130, 190, 3);
    });
    Keep("play_menu");
    ASSERT_TRUE(playMenu) << "the play menu never opened";
    ClickAt(kMainStoryButton);

    // The intro cut-scene plays on screen, over the menu gone black.
    ASSERT_TRUE(WaitForLogLine("CBaseRolik::LoadFromXML Start"));
    ASSERT_TRUE(WaitForPicture([](const SScreenImage& picture) {
        return IsSea(picture.At(kCutSceneSea.x, kCutSceneSea.y)) &&
               Near(picture.At(kCutSceneBar.x, kCutSceneBar.y), 0, 0, 0, 2);
    })) << "the cut-scene never showed";
    Keep("cut_scene");

    // Its end brings the ferry landing, and a moment later the difficulty window over it:
    // the landing's sea dimmed.
    const bool asked = WaitForPicture([](const SScreenImage& picture) {
        // The dimmed sea alone also matches the cut-scene's dark frames: the window's button
        // tells the two apart.
        return Near(picture.At(kLandingSea.x, kLandingSea.y), 14, 25, 34, 10) &&
               Near(picture.At(kCasualFace.x, kCasualFace.y), 69, 89, 137, 12);
    });
    Keep("landing_difficulty");
    ASSERT_TRUE(asked) << "the difficulty window never dimmed the landing";
    ClickAt(kCasualButton);
    const bool landing = WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kLandingSea.x, kLandingSea.y), 46, 84, 112, 12);
    });
    Keep("landing");
    ASSERT_TRUE(landing) << "the difficulty window never closed over the landing";

    // The ferryman's lesson, then the gate's, each clicked once its box has shown, as a
    // player who reads them does: a click before a box opens would leave it asking for what
    // is done. The gate swings open under its box.
    const bool ferrymanBox = WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kFerrymanBox.x, kFerrymanBox.y), 46, 55, 83, 12) &&
               Near(picture.At(kLandingSea.x, kLandingSea.y), 46, 84, 112, 12);
    });
    Keep("ferryman_box");
    ASSERT_TRUE(ferrymanBox) << "the ferryman's box never showed";
    ClickAt(kFerryman);
    const bool gateBox = WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kGateBox.x, kGateBox.y), 39, 47, 73, 12);
    });
    Keep("gate_box");
    ASSERT_TRUE(gateBox) << "the gate's box never showed";
    ClickAt(kGate);
    const bool opened = WaitForPicture([](const SScreenImage& picture) {
        return Near(picture.At(kGateway.x, kGateway.y), 34, 30, 28, 12);
    });
    Keep("gate_open");
    ASSERT_TRUE(opened) << "the gate never opened";

    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
    const std::string profile = ReadBytes(users / "Anna.dat");
    EXPECT_NE(profile.find(Utf16("Step_003")), std::string::npos);
}

}  // namespace

}  // namespace appdesktop
