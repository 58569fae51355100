#pragma once
// A place's walk by clicks with the panel as the game loads it, its skip button there to
// click: in a mini-game the button is tried before it has recharged, the recharge waited out
// frame by frame, and the button clicked where it is drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "DemoChapterHarness.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GUIBaseObject.h"

namespace skip_button {

// TBase is a place's walk test on the demo chapter's harness.
template <class TBase>
class SkipButtonTest : public TBase {
protected:
    // The panel's form, models and effects copied beside the scenes, and the panel loaded;
    // casual play, so the skip recharges in 90 s.
    void LoadGamePanel() {
        namespace fs = std::filesystem;
        for (const char* folder : {"Data/Interface", "Data/Particles"})
            fs::copy(fs::path(LW_SOURCE_DIR) / folder, fs::path(this->data.temp.Path()) / folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        ASSERT_EQ(this->panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        CurrentUser.Difficulty = 1;
    }
    // The skip button's middle where the player sees it.
    demo_chapter::SPoint SkipButton() {
        const qmxgame::CGUIBaseObject* skip = this->panel.GetChild(L"BSkip");
        EXPECT_NE(skip, nullptr);
        if (skip == nullptr)
            return demo_chapter::kNowhere;
        const qmxmath::Rect2 r = skip->GetRectRender2D(1, 1);
        return {(r.x0 + r.x1) * 0.5f + 640.0f, 480.0f - (r.y0 + r.y1) * 0.5f};
    }
    // In the mini-game on screen: the button clicked too early does nothing; once recharged
    // a click on it solves the game, which walks the player out to `after`.
    void SkipByTheButton(CBaseLevel& game, CBaseLevel& after) {
        ASSERT_EQ(this->episod.CurrentBack, &game);
        ASSERT_NO_FATAL_FAILURE(ClickTooEarly());
        ASSERT_EQ(this->episod.CurrentBack, &game) << "skipped before the button had recharged";
        ASSERT_NO_FATAL_FAILURE(ClickOnceRecharged());
        for (int frame = 0; frame < 600 && this->episod.CurrentBack == &game; ++frame)
            this->WaitFrames(1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(after));
        this->Settle(after);
    }
    // The same in a close-up's mini-game over `level`, which closes once the game is solved.
    void SkipCloseUpByTheButton(CBaseLevel& level) {
        ASSERT_NE(level.GetOpenRegion(), nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickTooEarly());
        ASSERT_NE(level.GetOpenRegion(), nullptr) << "skipped before the button had recharged";
        ASSERT_NO_FATAL_FAILURE(ClickOnceRecharged());
        for (int frame = 0; frame < 600 && level.GetOpenRegion() != nullptr; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(level.GetOpenRegion(), nullptr);
        this->Settle(level);
    }

private:
    // A click on the button, which the scene below takes for a click on the panel.
    void ClickSkip() {
        this->panel.overPanel = true;
        this->HoverClick(SkipButton());
        this->panel.overPanel = false;
    }
    void ClickTooEarly() {
        ASSERT_EQ(this->panel.GetMode(), GPM_MINIGAME);
        this->WaitFrames(20);
        ClickSkip();
        this->WaitFrames(20);
    }
    // 90 s are 1800 frames of 0.05 s.
    void ClickOnceRecharged() {
        for (int frame = 0; frame < 1900 && CurrentUser.SkipTimer <= this->panel.GetSkipRecharge();
             ++frame)
            this->WaitFrames(1);
        ASSERT_GT(CurrentUser.SkipTimer, this->panel.GetSkipRecharge());
        ClickSkip();
    }
};

}  // namespace skip_button
