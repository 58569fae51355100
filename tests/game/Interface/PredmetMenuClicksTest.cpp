// The item pop-up answered by mouse: the first click the player makes on the shown window
// closes it, even while it is still growing; a press begun before it opened does not, be it
// held from an earlier frame or the find's own press in the frame the window opens.
#include <gtest/gtest.h>

#include "Interface/PredmetMenu.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MenuWindowHarness.h"
#include "qmxgame/GUIBaseObject.h"

namespace interface_test {
namespace {

class PredmetMenuClicksTest : public MenuWindowTest {
protected:
    PredmetMenuClicksTest() {
        logic.PushPredmets[L"brass_key"].TextPanel = L"Brass key";
        Logic = &logic;
    }
    ~PredmetMenuClicksTest() override { Logic = nullptr; }

    CLogic logic;
    CPredmetMenu menu{&engine.core, nullptr};
};

}  // namespace

TEST_F(PredmetMenuClicksTest, TheFirstClickOnTheShownWindowIsTaken) {
    ASSERT_GE(menu.Load(L"Data\\Interface\\PredmetMenu.xml", 3, 0), 0);
    // Where OK stands once the window has grown.
    ASSERT_TRUE(menu.SetPredmet(L"brass_key", false));
    for (int frame = 0; frame < 20 && menu.GetState() != CPredmetMenu::kShown; ++frame) {
        Frame(menu);
    }
    const qmxmath::Rect2 ok = menu.GetChild(L"BOk")->GetRectRender2D(1, 1);
    const int okX = 512 + int((ok.x0 + ok.x1) * 0.5f);
    const int okY = 384 - int((ok.y0 + ok.y1) * 0.5f);

    // The mouse per frame from the opening on: 'd' press, 'u' release, '-' nothing.
    // When the press the window must not take began.
    enum EBefore { kNone, kEarlierFrame, kSameFrame };
    struct SCase {
        const char* what;
        EBefore before;
        const char* mouse;
        bool closes;
    };
    const SCase cases[] = {
        {"a click while it grows", kNone, "du------", true},
        {"pressed while it grows, let go once shown", kNone, "-d-----u--", true},
        {"a click as soon as it is shown", kNone, "-----du--", true},
        {"held from before it opened", kEarlierFrame, "--u-------", false},
        {"held from before, let go once shown", kEarlierFrame, "-------u--", false},
        {"the find's press, let go while it grows", kSameFrame, "u---------", false},
        {"the find's press, let go once shown", kSameFrame, "------u---", false},
        {"the find's press let go, then a click while it grows", kSameFrame, "u-du------", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        input->MoveMouse(okX, okY);
        if (c.before == kEarlierFrame) {
            input->PressButton(0);
            Frame(menu);
        }
        if (c.before == kSameFrame) {
            // The find is made in the frame of its press, and the window opens in it.
            input->PressButton(0);
            engine.core.GetInputSystem()->Update();
            cursor.Update(kMenuDt);
            ASSERT_TRUE(menu.SetPredmet(L"brass_key", false));
            menu.Update(kMenuDt, &cursor);
        } else {
            ASSERT_TRUE(menu.SetPredmet(L"brass_key", false));
        }
        int closedAt = -1;
        const std::string mouse = c.mouse;
        for (size_t frame = 0; frame < mouse.size() && closedAt < 0; ++frame) {
            if (mouse[frame] == 'd') {
                input->PressButton(0);
            } else if (mouse[frame] == 'u') {
                input->ReleaseButton(0);
            }
            Frame(menu);
            if (menu.GetState() == CPredmetMenu::kClosing) {
                closedAt = int(frame);
            }
        }
        EXPECT_EQ(closedAt >= 0, c.closes) << "closed at frame " << closedAt;
        if (c.closes) {
            // Not before the click's release, and not before the window has grown (five
            // frames, the first of them the find's own when it opened in it).
            EXPECT_GE(closedAt, int(mouse.rfind('u')));
            EXPECT_GE(closedAt, c.before == kSameFrame ? 3 : 4);
        }
        // The next window starts from a window at rest.
        for (int frame = 0; frame < 20 && menu.GetState() == CPredmetMenu::kClosing; ++frame) {
            Frame(menu);
        }
    }
}

}  // namespace interface_test
