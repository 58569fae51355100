// Each place of the demo entered as the episode enters it and drawn by its own render pass
// through the OpenGL device, read back once at points that name what the picture shows
// there: the sea, the sky, planks, brick, the lighthouse, the boathouse's places that wait
// for their things, the oil store's lamp before it is lit, the cliff edge's cairn and the
// flotsam pile's nook framed whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChapterPlaceDesktop.h"

namespace {

using namespace panel_desktop;

using TColourTest = std::function<bool(uint32_t)>;

bool IsSeaWater(uint32_t c) {
    return Blue(c) > Red(c) + 20 && Green(c) > Red(c) + 10;
}
bool IsNightSky(uint32_t c) {
    return Blue(c) > Red(c) + 15 && Blue(c) > Green(c) + 15 && Red(c) < 90;
}
bool IsDaySky(uint32_t c) {
    return Blue(c) > 170 && Blue(c) > Red(c) + 40;
}
bool IsWood(uint32_t c) {
    return Red(c) > Green(c) + 10 && Green(c) > Blue(c) + 8 && Red(c) < 170;
}
bool IsBrick(uint32_t c) {
    return Red(c) > Green(c) + 25 && Red(c) > Blue(c) + 25;
}
bool IsWhiteTower(uint32_t c) {
    return Red(c) > 170 && Green(c) > 170 && Blue(c) > 160;
}
bool IsIron(uint32_t c) {
    return std::abs(Red(c) - Blue(c)) < 20 && Red(c) > 40 && Red(c) < 110;
}
bool IsGreyStone(uint32_t c) {
    return std::abs(Red(c) - Green(c)) < 16 && std::abs(Green(c) - Blue(c)) < 16 && Red(c) > 90 &&
           Red(c) < 170;
}
bool IsNookFrame(uint32_t c) {
    return Red(c) < 45 && Green(c) < 45 && Blue(c) < 45;
}
bool IsIsleGround(uint32_t c) {
    return Red(c) > 110 && Red(c) >= Blue(c) + 10 && Green(c) > 100;
}

struct SSight {
    const char* what;
    int x, y;  // design points: the screen is the design size
    TColourTest is;
};
struct SPlace {
    const wchar_t* file;
    std::vector<SSight> sights;
};

const SPlace kPlaces[] = {
    {L"Back_Wharf.xml",
     {{"harbour water", 620, 420, IsSeaWater},
      {"night sky", 200, 240, IsNightSky},
      {"quay planks", 640, 900, IsWood},
      {"lighthouse's white band", 990, 250, IsWhiteTower}}},
    {L"Back_Warehouse.xml",
     {{"brick wall", 360, 170, IsBrick}, {"floor boards", 640, 900, IsWood}}},
    {L"Back_Boathouse.xml",
     {{"slipway water", 600, 880, IsSeaWater},
      {"dinghy's blue hull, drawn before the bailer is put in", 850, 520, IsSeaWater},
      {"hook peg's iron peg, drawn before the hook hangs there", 600, 236, IsIron},
      {"plank wall", 760, 300, IsWood}}},
    {L"Back_37_Hog.xml",
     {{"oil store's unlit lamp, drawn before the match lights it", 940, 436, IsIron}}},
    {L"Back_35_1.xml", {{"cliff edge's cairn of grey stones", 740, 612, IsGreyStone}}},
    {L"Back_RockPools.xml", {{"flotsam pile nook's frame along its foot", 550, 737, IsNookFrame}}},
    {L"Back_LampRoom.xml",
     {{"night through the panes", 250, 200, IsNightSky}, {"iron floor", 600, 850, IsIron}}},
    {L"Back_GullIsle.xml",
     {{"day sky below the clouds", 640, 250, IsDaySky},
      {"sea", 60, 420, IsSeaWater},
      {"isle's ground", 640, 820, IsIsleGround}}},
};

class PlacesDesktopTest : public desktoptest::CChapterPlaceDesktop<> {
protected:
    PlacesDesktopTest() : CChapterPlaceDesktop(1280, 960) {}
};

}  // namespace

TEST_F(PlacesDesktopTest, EachPlaceShowsItsPictureWhereTheArtPutsIt) {
    for (const SPlace& place : kPlaces) {
        const std::wstring name = place.file;
        SCOPED_TRACE(testing::Message() << place.file);
        CBaseLevel level{&screen.core};
        CBaseEpisod episod;
        ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(level, name, episod));
        const std::string shot = "place_" + std::string(name.begin(), name.end() - 4);
        const qmxsdl::SFrameImage frame =
            screen.Frame(shot.c_str(), [&] { EXPECT_EQ(level.Render(), 0); });
        for (const SSight& sight : place.sights) {
            const uint32_t c = frame.At(sight.x, sight.y);
            EXPECT_TRUE(sight.is(c)) << sight.what << " at " << sight.x << ", " << sight.y << ": "
                                     << Red(c) << " " << Green(c) << " " << Blue(c);
        }
        episod.Stop();
        Levels.clear();
    }
}
