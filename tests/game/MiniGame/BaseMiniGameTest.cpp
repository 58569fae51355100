// The mini-game window's frame: button layouts, the frame model, fades, hints, and the
// model list that loads and deletes the window's models.
#include <gtest/gtest.h>

#include <string>

#include "../Levels/SceneTestData.h"
#include "Interface/HintMenu.h"
#include "MemControlDe.h"
#include "TestWindow.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// An engine object whose load answers as told and that counts its deletion.
class CLoadingObject : public qmxgame::CBaseObject {
public:
    // The counter behind deleted belongs to the test and must outlive the object, since the
    // destructor writes through it.
    CLoadingObject(qmxgame::CGameCore* core, int answer, int* deleted)
        : qmxgame::CBaseObject(core), answer(answer), deleted(deleted) {}
    ~CLoadingObject() override { ++*deleted; }
    int Load(uint32_t) override {
        ++loads;
        return answer;
    }
    using qmxgame::CBaseObject::Load;
    // What each load returns: the test gives 1 for success and 0 for a failure that the list has
    // to report.
    int answer;
    int* deleted;
    int loads = 0;
};

TEST(MemControlDeTest, LoadsWhatIsThereReportsFailuresAndDeletesAll) {
    qmxcore::CoreLog().ClearEntries();
    qmxgame::CGameCore core;
    int deleted = 0;
    CLoadingObject* good = new CLoadingObject(&core, 1, &deleted);
    CLoadingObject* empty = nullptr;
    CLoadingObject* bad = nullptr;
    {
        CMemControlDe models;
        // The list takes the address of the pointer variable, not the object, so it sees what the
        // variable holds later and can set it to null.
        models.Add(&good);
        // A null variable is a valid entry: it is passed over, so LoadAll still returns true and
        // logs nothing.
        models.Add(&empty);
        EXPECT_TRUE(models.LoadAll(3));
        EXPECT_EQ(LogCount(L"failed texture load"), 0);
        bad = new CLoadingObject(&core, 0, &deleted);
        models.Add(&bad);
        EXPECT_FALSE(models.LoadAll(3));
        EXPECT_EQ(LogCount(L"failed texture load"), 1);
        // Each LoadAll loads again what an earlier one loaded, so two calls give 2.
        EXPECT_EQ(good->loads, 2);  // still loaded after the failure
        models.ReleaseAll();
        EXPECT_EQ(good, nullptr);
        EXPECT_EQ(bad, nullptr);
        EXPECT_EQ(deleted, 2);
        // ReleaseAll empties the variables but keeps them listed, so this new object is owned by
        // the list without another Add.
        good = new CLoadingObject(&core, 1, &deleted);
    }
    // The list's end deletes what is left.
    EXPECT_EQ(good, nullptr);
    // Two deleted by ReleaseAll and one when the list went out of scope.
    EXPECT_EQ(deleted, 3);
}

class BaseMiniGameTest : public ::testing::Test {
protected:
    // The global points at a CHintMenu local to a test body, which is gone by now; left set, it
    // would dangle into the next test.
    ~BaseMiniGameTest() override { HintMenuMiniGame = nullptr; }
    SceneTestData data;
};

TEST_F(BaseMiniGameTest, ButtonLayoutsByType) {
    struct SCase {
        int type;
        const wchar_t* form;  // empty: none
    };
    const SCase cases[] = {{0, L"MGButtons_v_01"},
                           {2, L"MGButtons_v_03"},
                           {4, L"MGButtons_v_05"},
                           {5, L""},
                           {-1, L""}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared for each case, because types 5 and -1 log the same message and each expects a
        // count of exactly 1.
        qmxcore::CoreLog().ClearEntries();
        CTestWindow window(&data.core);
        window.SetButtonsType(c.type);
        // Init returns 0 for an undefined type too, so only the log and the null form and frame
        // tell that case apart.
        EXPECT_EQ(window.Init(8), 0);
        if (*c.form == 0) {
            EXPECT_EQ(window.GetButtonForm(), nullptr);
            EXPECT_EQ(window.GetFrameModel(), nullptr);
            EXPECT_EQ(LogCount(L"Undefined buttons type. Invalid variable \"ButtonsType\" value "
                               L"in CBaseMiniGame::Init(DWORD InitOptions)!"),
                      1);
            continue;
        }
        ASSERT_NE(window.GetButtonForm(), nullptr);
        EXPECT_EQ(window.GetButtonForm()->GetName(), c.form);
        ASSERT_NE(window.GetFrameModel(), nullptr);
        EXPECT_EQ(window.GetFrameModel()->GetPosition3D().y, 940.0f + 250.0f);
        EXPECT_NE(window.GetBHint(), nullptr);
        EXPECT_EQ(window.Load(3), 1);
        EXPECT_EQ(window.GetLoadFlags(), 3);
    }
}

TEST_F(BaseMiniGameTest, MissingFrameOrFormAreReported) {
    CTestWindow window(&data.core);
    EXPECT_EQ(window.LoadWindow(nullptr), 0);
    EXPECT_EQ(LogCount(L"MiniGame XML is NULL!"), 1);
    EXPECT_EQ(window.GetButtonForm(), nullptr);

    CTestWindow noForm(&data.core);
    // The frame does not depend on the form: with the form's file missing, the call still returns
    // 0 and the frame model stays.
    EXPECT_EQ(noForm.LoadWindow(L"Data\\MiniGame\\NoSuchButtons.xml"), 0);
    EXPECT_EQ(LogCount(L"Load custom MiniGameMenu"), 1);
    EXPECT_EQ(noForm.GetButtonForm(), nullptr);
    EXPECT_NE(noForm.GetFrameModel(), nullptr);
}

TEST_F(BaseMiniGameTest, AMissingFrameModelFailsTheWindow) {
    std::filesystem::remove(data.temp.Native("Data/Models/minigame_window.qmxm"));
    CTestWindow noFrame(&data.core);
    // Unlike a missing form, a missing frame is an error result, and no button form is left even
    // though this one's file exists.
    EXPECT_EQ(noFrame.LoadWindow(L"Data\\MiniGame\\MGButtons_v_01.xml"), CBaseMiniGame::kEFail);
    EXPECT_EQ(LogCount(L"minigame fail load model Alpha_ekran"), 1);
    EXPECT_EQ(noFrame.GetFrameModel(), nullptr);
    EXPECT_EQ(noFrame.GetButtonForm(), nullptr);
}

TEST_F(BaseMiniGameTest, FadesHintAndClose) {
    // Declared before the window so that it is destroyed after it.
    CHintMenu hints(&data.core);
    HintMenuMiniGame = &hints;
    // A window name longer than any fixed key buffer still gives its whole key.
    const std::wstring name(60, L'w');
    CTestWindow window(&data.core, name);
    // Before any Start the frame is idle, open and see-through.
    EXPECT_EQ(window.GetFadeState(), 1);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(window.GetWindowAlpha(), 0.0f);
    ASSERT_EQ(window.Init(8), 0);
    window.Start();
    window.Update(0.5f, nullptr);
    EXPECT_TRUE(window.hints.empty());
    // The fade in takes one second in all: at 0.5 no hint has been asked for, at 1.0 the state is
    // back to 1 and the first hint is asked for once.
    window.Update(0.5f, nullptr);
    EXPECT_EQ(window.GetFadeState(), 1);
    EXPECT_EQ(window.hints, std::vector<std::wstring>{name + L"_Hint_01"});
    EXPECT_EQ(window.GetFrameModel()->GetAlpha(), 0.0f);

    // Close only starts the fade out. After 0.6 seconds the window is still open, after 1.2 it is
    // closed, with its alpha at 1 or more.
    window.Close();
    EXPECT_FALSE(window.IsClosed());
    window.Update(0.6f, nullptr);
    EXPECT_FALSE(window.IsClosed());
    window.Update(0.6f, nullptr);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_GE(window.GetWindowAlpha(), 1.0f);
}

TEST_F(BaseMiniGameTest, TheHintButtonShowsTheHintOnlyWhenThereIsOne) {
    CHintMenu hints(&data.core);
    HintMenuMiniGame = &hints;
    // A form with a close button alone, so the window has no hint button to find.
    data.temp.Write("Data/MiniGame/NoHint.xml",
                    "<MGButtons Name=\"NoHint\" FileModel=\"MGButtons.qmxm\">"
                    "<Button Name=\"BClose\" Model=\"mg_close\"/></MGButtons>");
    CTestWindow plain(&data.core);
    ASSERT_EQ(plain.LoadWindow(L"Data\\MiniGame\\NoHint.xml"), 0);
    EXPECT_EQ(plain.GetBHint(), nullptr);
    // Enabling the hint without a button must be harmless: the frames that follow run with a null
    // button and ask for no hint.
    plain.SetHintEnabled(1);
    for (int frame = 0; frame < 3; ++frame)
        plain.Update(0.1f, nullptr);
    EXPECT_TRUE(plain.hints.empty());
}

}  // namespace
