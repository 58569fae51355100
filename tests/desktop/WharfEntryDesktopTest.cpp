// The demo's wharf entered by the episode (its LevelIn mode loads and enters it) and drawn
// by the level's own render pass through the OpenGL device: the brass key the chapter
// opened lies on the quay; once it is found it is gone, and the lamp-room door, shown,
// stands where the art puts it.
#include <gtest/gtest.h>

#include "ChapterPlaceDesktop.h"

namespace {

using namespace panel_desktop;

const std::wstring kWharf = L"Back_Wharf.xml";

// Design points inside the sprites of the wharf's art: the middle of the brass key's bow
// (the key lies at 420, 600, 64 x 64) and the door's purple planks (900, 300, 160 x 240),
// between its iron bands.
constexpr int kKeyX = 437, kKeyY = 642;
constexpr int kDoorX = 932, kDoorY = 348;

bool IsKeyBrass(uint32_t c) {
    return Red(c) > 170 && Green(c) > 130 && Blue(c) < 120 && Red(c) > Blue(c) + 70;
}
bool IsDoorPurple(uint32_t c) {
    return Blue(c) > Green(c) + 25 && Red(c) > Green(c) + 10 && Blue(c) < 140;
}

class WharfEntryDesktopTest : public desktoptest::CChapterPlaceDesktop<> {
protected:
    WharfEntryDesktopTest() : CChapterPlaceDesktop(1280, 960) {}

    CBaseLevel wharf{&screen.core};
};

}  // namespace

TEST_F(WharfEntryDesktopTest, TheEnteredWharfShowsTheKeyAndTheDoorWhereTheArtPutsThem) {
    CBaseEpisod episod;
    ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(wharf, kWharf, episod));
    ASSERT_EQ(episod.CurrentBack, &wharf);
    ASSERT_EQ(CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"brass_key"), 1);

    const qmxsdl::SFrameImage entered =
        screen.Frame("wharf_entered", [&] { EXPECT_EQ(wharf.Render(), 0); });
    EXPECT_TRUE(IsKeyBrass(entered.At(kKeyX, kKeyY)));
    // The quay beside the key is the picture's; the door stands in sight, waiting for the key.
    EXPECT_FALSE(IsKeyBrass(entered.At(kKeyX - 40, kKeyY)));
    EXPECT_TRUE(IsDoorPurple(entered.At(kDoorX, kDoorY)));
    EXPECT_FALSE(IsDoorPurple(entered.At(kDoorX - 60, kDoorY)));
    EXPECT_FALSE(IsBackground(entered.At(640, 300)));

    // The key found, as its action does it: the key leaves the quay and the lamp-room door
    // becomes the place to use it.
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    store.SetSimpleState(L"find", L"brass_key", 3);
    wharf.DeleteSimpleObject(L"find", L"brass_key");
    store.SetSimpleState(L"push", L"brass_key", 1);
    wharf.OpenSimpleObject(L"push", L"brass_key", L"", 0);
    const qmxsdl::SFrameImage found = screen.Frame("wharf_key_found", [&] { wharf.Render(); });
    EXPECT_FALSE(IsKeyBrass(found.At(kKeyX, kKeyY)));
    // The push record, the open doorway, stays hidden until the key's use; the shut door stays.
    EXPECT_TRUE(IsDoorPurple(found.At(kDoorX, kDoorY)));
    episod.Stop();
}
