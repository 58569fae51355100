// The demo's click meshes follow the drawn outlines of their things, headless, by the
// player's clicks through the episode: a click a few design units outside a thing's outline
// (still inside the picture's rectangle) finds nothing, a click on the drawn thing finds it.
#include <gtest/gtest.h>

#include "DemoChapterHarness.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;

// A thing of a scene: its model, a point on its drawn shape and one just beside it.
struct SOutlineCase {
    const wchar_t* model;
    SPoint on;
    SPoint beside;
};

// The wharf: the key on the quay (its bow, and the gap under its shank) and the gull on
// its bollard (its breast, and the air above its back).
constexpr SOutlineCase kWharfThings[] = {
    {L"S_brass_key", {437, 642}, {446, 625}},
    {L"S_seagull", {1021, 634}, {1026, 612}},
};
// The warehouse's ten pieces, each with the clutter-free gap beside its outline.
constexpr SOutlineCase kWarehousePieces[] = {
    {L"HK_crates_01", {165, 253}, {178, 275}}, {L"HK_crates_02", {329, 292}, {338, 315}},
    {L"HK_crates_03", {520, 240}, {509, 212}}, {L"HK_crates_04", {692, 272}, {660, 240}},
    {L"HK_crates_05", {872, 252}, {857, 231}}, {L"HK_crates_06", {1051, 286}, {1080, 269}},
    {L"HK_crates_07", {232, 555}, {205, 546}}, {L"HK_crates_08", {453, 597}, {445, 570}},
    {L"HK_crates_09", {732, 565}, {705, 572}}, {L"HK_crates_10", {952, 613}, {939, 582}},
};

class DemoOutlineClicks : public ByClicksTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter()); }

    int State(CBaseLevel& level, const wchar_t* model) {
        return level.GetRenderObjects()[level.FindObjectIndex(model)].State;
    }
    // Clicks beside the thing, then on it: only the second finds it.
    void ClickBesideThenOn(CBaseLevel& level, const SOutlineCase& thing) {
        Settle(level);
        ASSERT_EQ(State(level, thing.model), 1) << "waiting to be found";
        Frames(thing.beside, true, 2);
        EXPECT_EQ(State(level, thing.model), 1) << "a click beside its outline found it";
        Frames(thing.on, true, 2);
        EXPECT_EQ(State(level, thing.model), 3) << "a click on its drawn shape missed it";
    }
    // The found item's pop-up taken, as the player takes it.
    void TakePopUp() {
        panel.menuAnswer = -1;
        Frames(kNowhere, false, 1);
        panel.menuAnswer = -2;
        Frames(kNowhere, false, 12);
    }
};

TEST_F(DemoOutlineClicks, AClickOnTheDrawnThingFindsItAndOneBesideItDoesNot) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    for (const SOutlineCase& thing : kWharfThings) {
        SCOPED_TRACE(testing::Message() << thing.model);
        ClickBesideThenOn(wharf, thing);
        TakePopUp();
    }

    Frames(kGate, true, 1);
    WalkInto(warehouse);
    for (const SOutlineCase& piece : kWarehousePieces) {
        SCOPED_TRACE(testing::Message() << piece.model);
        ClickBesideThenOn(warehouse, piece);
        if (Store().CurrentBack != kWarehouse)
            break;
    }
    EXPECT_TRUE(Store().IsEndDone(kWarehouse));
    episod.Stop();
}

}  // namespace
