// The mirrors and the light ray driven headless on a data file of the test's: the ray leaves
// (0, 0, 0) along +x; mirror 1 at (300, 0) sends it along +z in its win state, mirror 2 at
// (300, 300) along +x onto the crystal at (600, 300), whose mesh the level sets to 180 x 90.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Levels/Level_26_MG2.h"
#include "PuzzleSceneTest.h"
#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "qmxxml/XmlUpper.h"
#include "support/TempFolder.h"

namespace mirror_ray_test {

using puzzle_scene::SAt;

// The angles act as turns added to the incoming direction: 1.5708 at mirror 1 turns +x into +z,
// and -1.5708 at mirror 2 turns it back to +x, while 3.14159 sends light back. The value 99 means
// no outgoing ray. The second mirror is in lower case because names are matched without regard to
// case.
constexpr const char* kTwoMirrors = R"(<MirrorsInfo IncomingRayAng="0" facRaySpeed="1000"
    MountX="0" MountZ="0">
  <Mirror ModelName0="S_M1_0" ModelName1="S_M1_1" ModelName2="S_M1_2" ModelName3="S_M1_3"
    Ang0="3.14159" Ang1="1.5708" Ang2="3.14159" Ang3="3.14159" HitModelName="TM_M1"
    State="2" WinState="1"/>
  <mirror modelname0="S_M2_0" ang0="99" ang1="0" ang2="0" ang3="-1.5708" hitmodelname="TM_M2"
    state="0" winstate="3"/>
</MirrorsInfo>)";

// The level with its data file given by the test; none when it is empty.
class CTestMirrors : public CLevel_26_MG2 {
public:
    using CLevel_26_MG2::CLevel_26_MG2;
    void LoadMirrorsInfo() override {
        // With no text given, the level's own reader runs and looks for the real file. The test
        // without a file uses this path.
        if (info.empty()) {
            CLevel_26_MG2::LoadMirrorsInfo();
            return;
        }
        TiXmlDocument document;
        ASSERT_TRUE(qmxxml::ParseDocument(document, info.data(), info.size(), L"mirrors"));
        ReadMirrorsInfo(document.FirstChildElement());
    }
    std::string info = kTwoMirrors;
};

SAt Mirror1() {
    return {300.0f, 0.0f};
}
SAt Mirror2() {
    return {300.0f, 300.0f};
}

class MirrorRayTest : public puzzle_scene::PuzzleSceneTest<CTestMirrors> {
protected:
    MirrorRayTest() {
        // These are static members that outlive the scene, so each test sets them anew. The values
        // differ from those in the test's data, which shows whether a number was taken from the
        // file or left as it was.
        CLevel_26_MG2::IncomingRayAngle = 1.6f;
        CLevel_26_MG2::RaySpeed = 50.0f;
        CLevel_26_MG2::MountX = 800.0f;
        CLevel_26_MG2::MountZ = -300.0f;
        for (const wchar_t* name : {L"S_M1_0", L"S_M1_1", L"S_M1_2", L"S_M1_3", L"S_M2_0",
                                    L"A_Luch_04", L"S_Zerkalo1_02", L"S_Zerkalo2_04"})
            scene.AddModel(name);
        scene.AddMesh(L"TM_M1", Mirror1().x, Mirror1().z);
        scene.AddMesh(L"TM_M2", Mirror2().x, Mirror2().z);
        scene.AddMesh(L"TM_B26MG2Luch04", 600.0f, 300.0f);
    }
    void Start() { scene.OnAction(L"a_back_start", 0); }
    // Counts from 1 to match the names of the models, while the list starts at 0.
    CLevel_26_MG2::CMirror& Mirror(int n) { return *scene.Mirrors()[n - 1]; }
    // One click steps a mirror one state back, so mirror 1 goes from 2 to 1 and mirror 2 wraps
    // from 0 to 3. Both are then in their win state.
    void Solve() {
        Click(Mirror1());
        Click(Mirror2());
    }
};

TEST_F(MirrorRayTest, TheFileGivesTheMirrorsAndTheRay) {
    Start();
    ASSERT_EQ(scene.Mirrors().size(), 2u);
    EXPECT_EQ(CLevel_26_MG2::PicObjects.size(), 3u);
    EXPECT_EQ(Mirror(1).State(), 2);
    EXPECT_EQ(Mirror(1).WinState(), 1);
    EXPECT_EQ(Mirror(2).WinState(), 3);
    EXPECT_EQ(scene.MainRay().Origin(), (qmxmath::Vec3{0.0f, 200.0f, 0.0f}));
    EXPECT_EQ(Mirror(1).Ray().Origin(), (qmxmath::Vec3{300.0f, 0.0f, 0.0f}));
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"A_Luch_04 1"});
}

TEST_F(MirrorRayTest, RaysGrowStopAtTheFirstHitAndNeverPastAThousand) {
    scene.info = R"(<MirrorsInfo IncomingRayAng="0" facRaySpeed="1000" MountX="0" MountZ="0">
      <Mirror Ang0="0" HitModelName="TM_M1"/></MirrorsInfo>)";
    Start();
    Wait(0.1f);
    // At a speed of 1000 the ray is 100 long after 0.1 s. Another half second would take it to
    // 600, but the mirror's mesh, whose edge lies a little before its centre at 300, stops it.
    EXPECT_NEAR(scene.MainRay().Length(), 100.0f, 0.5f);
    Wait(0.5f);
    const float stopped = scene.MainRay().Length();
    EXPECT_GE(stopped, 280.0f);
    EXPECT_LT(stopped, 300.0f) << "the tip rests on the mirror's mesh";
    EXPECT_EQ(Mirror(1).IsLit(), 1);
    Wait(2.0f);
    // Two seconds at this speed would give 2000, so the length is held by the limit. The mirror
    // has no state in the file and uses Ang0, which sends the ray straight on with nothing to hit.
    EXPECT_EQ(Mirror(1).Ray().Length(), 1000.0f);
    EXPECT_EQ(scene.MainRay().Length(), stopped);
}

// Each entry sets the crystal's scale; entering again does not shrink it further.
TEST_F(MirrorRayTest, EveryEntryLeavesTheCrystalTheSameSize) {
    Start();
    const qmxmath::Vec3 first = scene.Crystal().HitMesh()->GetScale();
    // If each entry multiplied the scale it found, the second would leave 0.81 instead of 0.9, and
    // the crystal would become harder to hit every time.
    EXPECT_EQ(first, (qmxmath::Vec3{0.9f, 1.0f, 0.9f}));
    Start();
    Start();
    EXPECT_EQ(scene.Crystal().HitMesh()->GetScale(), first);
    scene.OnAction(L"a_skip", 0);
    Wait(2.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 1);
}

TEST_F(MirrorRayTest, AClickStepsBackAndTheMirrorsAfterItGoDark) {
    Start();
    Click(Mirror1());
    EXPECT_EQ(Mirror(1).State(), 1);
    EXPECT_EQ(scene.Sounds(L"26_Povorachivaem_zerkalo"), 1);
    // The light has 300 units to mirror 1 and 300 more to mirror 2, about 0.6 s, so one second is
    // enough to reach the second mirror.
    Wait(1.0f);
    EXPECT_EQ(Mirror(2).IsLit(), 1);
    EXPECT_EQ(Mirror(2).Ray().Length(), 0.0f) << "at 99 the mirror is lit and sends nothing";
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 0);
    Click(Mirror1());
    EXPECT_EQ(Mirror(1).State(), 0);
    // At most one frame's growth, 0.02 s at 1000, so the old length is dropped at the click.
    // Otherwise the turned ray would be at full length at once.
    EXPECT_LE(Mirror(1).Ray().Length(), 20.0f) << "it regrows from the mirror";
    EXPECT_EQ(Mirror(2).IsLit(), 0) << "dark at the end of that frame";
}

TEST_F(MirrorRayTest, TheCrystalLitCompletesOnceAndTheRaysFade) {
    Start();
    Solve();
    // Stepping frame by frame stops right at the completion, which is the only moment the fade can
    // still be read as 0. The limit ends the loop if the crystal is never lit.
    for (int frame = 0; frame < 200 && scene.Runs(L"a_Back_26_MG2_complete") == 0; ++frame)
        Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 1);
    EXPECT_EQ(CLevel_26_MG2::FadeTimer, 0.0f);
    Wait(1.0f);
    const float early = CLevel_26_MG2::FadeTimer;
    Wait(0.5f);
    EXPECT_GT(CLevel_26_MG2::FadeTimer, early);
    Wait(1.0f);
    // After 2.5 s the timer rests at exactly 1 and does not run past it.
    EXPECT_EQ(CLevel_26_MG2::FadeTimer, 1.0f);
    Click(Mirror1());
    EXPECT_EQ(Mirror(1).State(), 1) << "no input once won";
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(MirrorRayTest, SkipSetsTheWinStatesAndTheRayCompletes) {
    Start();
    scene.OnAction(L"a_skip", 0);
    // The skip only sets the mirrors. Completion still waits for the light, which has about 900
    // units to travel, so it comes within the two seconds and not at once.
    EXPECT_EQ(Mirror(1).State(), 1);
    EXPECT_EQ(Mirror(2).State(), 3);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 0);
    Wait(2.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 1);
}

TEST_F(MirrorRayTest, TheRegisterShowsItSolvedWithoutRayOrInput) {
    // Set before Start, since entering the scene is what reads it. The mirrors are then in their
    // win states with the fade already at its end, and completion is not run again.
    Register(L"b26_mg2_fake_game_complete", 1);
    Start();
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(Mirror(1).State(), 1);
    EXPECT_EQ(CLevel_26_MG2::FadeTimer, 1.0f);
    Click(Mirror2());
    Wait(1.0f);
    EXPECT_EQ(Mirror(2).State(), 3);
    EXPECT_EQ(scene.MainRay().Length(), 0.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_26_MG2_complete"), 0);
}

// The same time cut into frames of 1/60 s or of 0.25 s leaves the same ray lengths.
TEST_F(MirrorRayTest, LengthsDoNotDependOnHowFramesCutTheTime) {
    std::vector<std::vector<float>> runs;
    for (const float dt : {1.0f / 60.0f, 0.25f, 0.01f}) {
        // Each run begins with a fresh user and a new entry, so the rays start from nothing. The
        // clicks in Solve are the same every time; only the cut of the 1.5 s differs.
        CurrentUser = SUserInfo();
        Start();
        Solve();
        // Gives 90, 6 and 150 frames. Rounding is needed because the division in floats can fall
        // just under the whole number.
        const int frames = static_cast<int>(std::lround(1.5f / dt));
        for (int n = 0; n < frames; ++n)
            Frame(puzzle_scene::kAway, '-', dt);
        runs.push_back(
            {scene.MainRay().Length(), Mirror(1).Ray().Length(), Mirror(2).Ray().Length()});
    }
    // Exact equality, not nearness: ray growth and hits must come out the same for long and short
    // frames, so a long frame may not let a ray pass a mesh that short ones would stop at.
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0], runs[2]);
}

TEST_F(MirrorRayTest, NoFileIsLoggedAndLeavesNoMirrors) {
    // Clearing the text sends the level to its own reader, and the empty folder set as root makes
    // sure no such file is found.
    scene.info.clear();
    const testing_support::TempFolder empty;
    core.GetFileSystem()->SetRootFolder(empty.WPath());
    qmxcore::CoreLog().ClearEntries();
    Start();
    EXPECT_TRUE(scene.Mirrors().empty());
    EXPECT_TRUE(qmxcore::CoreLog().Contains(
        L"Some error occurred when trying to read Data\\Animation\\a_b26_mg2_mirrors_info.xml XML "
        L"file."));
    // Only has to run: with an empty list there is no mirror to update or light.
    Wait(0.5f);
}

TEST_F(MirrorRayTest, HostileValuesAreLoggedAndKeptOut) {
    scene.info = R"(<MirrorsInfo IncomingRayAng="nan" facRaySpeed="-5" MountX="inf">
      <Mirror Ang0="nan" Ang1="1e39" HitModelName="TM_M1" State="7" WinState="-2"/>
      <Mirror HitModelName="no such mesh"/></MirrorsInfo>)";
    qmxcore::CoreLog().ClearEntries();
    Start();
    EXPECT_EQ(CLevel_26_MG2::IncomingRayAngle, 1.6f);
    EXPECT_EQ(CLevel_26_MG2::RaySpeed, 50.0f);
    EXPECT_EQ(CLevel_26_MG2::MountX, 800.0f);
    ASSERT_EQ(scene.Mirrors().size(), 2u);
    EXPECT_EQ(Mirror(1).State(), 0);
    EXPECT_EQ(Mirror(1).Ray().Offset(), CLevel_26_MG2::kNoRay);
    EXPECT_EQ(Mirror(2).HitMesh(), nullptr);
    // One entry for each refused value: the angle, the speed, MountX, Ang0, Ang1, State and
    // WinState. 1e39 counts because it is beyond the largest float. The unknown mesh name is not
    // among them; that mirror stays in the list with a null mesh.
    EXPECT_EQ(qmxcore::CoreLog().Count(L"is not usable"), 7);
    // Skipping and then updating must also work with a refused win state and a mirror that has no
    // mesh.
    scene.OnAction(L"a_skip", 0);
    Wait(1.0f);
    // A file of thousands of mirrors keeps the first 64.
    scene.info = "<MirrorsInfo>";
    // Far more than the limit, so the reader has to stop by itself at 64 and log that it did,
    // whatever the length of the file.
    for (int n = 0; n < 5000; ++n)
        scene.info += "<Mirror HitModelName=\"TM_M1\"/>";
    scene.info += "</MirrorsInfo>";
    Start();
    EXPECT_EQ(scene.Mirrors().size(), CLevel_26_MG2::kMaxMirrors);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"more than 64 mirrors"));
    Wait(0.1f);
}

}  // namespace mirror_ray_test
