// The hint window on the null engine: its file, its records, the queue with its fades and
// closes, the placement of box and arrow, the arrow's bob, texts and language changes.
#include "Interface/HintMenu.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/qmxgame/GUITestSupport.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Timer.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/ModelAnimation3D.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"
#include "qmxxml/XmlUpper.h"
#include "support/TempFolder.h"

using qmxmath::Vec3;
using testing_support::GuiHarness;

namespace {

// Both numbers mirror the fixture files, so a change to the arrow model or the bob settings there
// has to be repeated here. The stroke also occurs as literal text in the edits below, which search
// the fixture for Delta="20".
constexpr float kArrowLength = 60.0f;  // the fixture arrow's body
constexpr float kDelta = 20.0f;        // the fixture's bob stroke

// The k_hint section serves the hints that name no table of their own, and k_other serves
// HintOther. The texts are compared word for word in the tests, so a change here must be made
// there too.
const char* kEnglish =
    "<Texts><Section Name='k_hint'><Key Name='t_text'>Light the lamp by the crane.</Key>"
    "<Key Name='t_title'>The lamp</Key><Key Name='t_check'>No more hints</Key></Section>"
    "<Section Name='k_other'><Key Name='t_other'>Another table.</Key></Section></Texts>";
// The section and key names must match the English table exactly, because a language change looks
// up the same keys again and only the values may differ.
const char* kRussian =
    "<Texts><Section Name='k_hint'><Key Name='t_text'>Зажгите фонарь у крана.</Key>"
    "<Key Name='t_title'>Фонарь</Key><Key Name='t_check'>Без подсказок</Key></Section>"
    "<Section Name='k_other'><Key Name='t_other'>Другая таблица.</Key></Section></Texts>";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error here, so a wrong fixture path first shows as a failed Load in the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end. When it
// does not occur, the text stays as it was without a word, so an edit has to match the fixture's
// spelling to the letter.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Each component is compared by itself with a strict limit, so the distance between the points may
// be slightly larger than e. A NaN in a component makes the answer false.
bool Near(const Vec3& a, const Vec3& b, float e = 1e-3f) {
    return std::fabs(a.x - b.x) < e && std::fabs(a.y - b.y) < e && std::fabs(a.z - b.z) < e;
}

std::string Show(const Vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

using TEdits = std::vector<std::pair<std::string, std::string>>;

// GoogleTest builds a new fixture for every test, so no queue, record or scratch file passes from
// one to the next. Tests with a table of cases do reuse one window, and clear its queue or load it
// again between rows.
class HintMenuTest : public testing::Test {
protected:
    void SetUp() override {
        qmxcore::CoreLog().ClearEntries();
        h.WriteTexts(kEnglish);
        // The tests never advance this clock, so time in the window moves only by the dt handed to
        // Update.
        h.Core().SetClock(&clock);
        qmxsound::CSoundSystem& sound = *h.Core().GetSoundSystem();
        ASSERT_EQ(sound.Init(), 0);
        TiXmlDocument sounds;
        const char* xml =
            "<Sounds><Sound Name='I_Poyavlenie_hinta' File='a.ogg' Length='5'/>"
            "<Sound Name='Hint_Open' File='b.ogg' Length='5'/>"
            "<Sound Name='Hint_Close' File='c.ogg' Length='5'/></Sounds>";
        ASSERT_TRUE(qmxxml::ParseDocument(sounds, xml, std::strlen(xml), L"sounds"));
        // Files of no known format: the descriptions' lengths count.
        for (const char* file : {"a.ogg", "b.ogg", "c.ogg"}) {
            scratch.Write(file, "not a sound");
        }
        ASSERT_TRUE(sound.LoadFromDocument(sounds, scratch.WPath() + L"/"));
    }
    // The core outlives the clock, which is declared after it and so destroyed first. Taking the
    // pointer back here keeps the core from holding a dead clock while it shuts down.
    void TearDown() override { h.Core().SetClock(nullptr); }

    // The fixture with its files in place and the edits made, written to the scratch folder.
    std::wstring Variant(const TEdits& edits, const std::string& name = "hints.xml") {
        const std::string folder = std::string(LW_FIXTURES_DIR) + "/gui";
        std::string text = ReadFile(folder + "/hint_menu.xml");
        ReplaceAll(text, "$FIXTURES", folder);
        // Edits run in order, each over the result of the one before, and hit every occurrence.
        // They come after the folder has been filled in, so they see real paths and not the
        // $FIXTURES mark. The default name is reused, so a second call overwrites the file of the
        // first.
        for (const auto& [from, to] : edits) {
            ReplaceAll(text, from, to);
        }
        scratch.Write(name, text);
        return scratch.Wide(qmxcore::FromUtf8(name));
    }
    // A fatal assertion in a helper leaves only the helper. After a failed load the calling test
    // runs on, and its later failures are then only consequences of this one.
    void LoadFixture(const TEdits& edits = {}) { ASSERT_EQ(hints.Load(Variant(edits).c_str()), 1); }

    // Prepares and queues a hint at a target.
    int Queue(const std::wstring& name, const Vec3& target, float fadeSpeed, int useArrow = 0,
              int autoPlace = 0, float distance = 0.0f, int horizontal = 1, int vertical = 4,
              int clearQueue = 0) {
        if (!hints.SetCurrentHint(name)) {
            return 0;
        }
        return hints.Show(target, clearQueue, useArrow, autoPlace, distance, fadeSpeed, horizontal,
                          vertical);
    }

    // Only for use after a Load that returned 1, since a failed load or a Release leaves the
    // window without a box and this dereferences a null pointer.
    qmxgame::CGUIMessageBox& Box() { return *hints.GetMessageBox(); }
    float BoxAlpha() { return Box().GetAlpha(); }
    Vec3 BoxAt() { return Box().GetPosition3D(); }
    // Needs an arrow made from a static model. With an animated arrow GetArrowModel is null and
    // the position has to be read from GetArrowAnimation.
    Vec3 ArrowAt() { return hints.GetArrowModel()->GetPosition3D(); }
    // The interface lies in the x-z plane, so the rectangle's y becomes z and the point's y stays
    // 0. Ask for the centre only after the hint has been placed, because the part moves with the
    // box.
    Vec3 PartCentre(const wchar_t* part) {
        const qmxmath::Rect2 r = Box().GetChild(part)->GetRectRender2D(1, 1);
        return Vec3{(r.x0 + r.x1) * 0.5f, 0.0f, (r.y0 + r.y1) * 0.5f};
    }
    // A click on a part of the box: press in one frame, release in the next; the result of
    // the release frame.
    int ClickPart(const wchar_t* part) {
        const Vec3 at = PartCentre(part);
        h.MoveTo(at.x, at.z);
        h.Input().PressButton(0);
        Frame();
        h.Input().ReleaseButton(0);
        return Frame();
    }
    // Input is read first, then the cursor, then the window, so that the window sees this frame's
    // button and position and not those of the frame before.
    int Frame(float dt = 0.02f) {
        h.Core().GetInputSystem()->Update();
        h.Cursor().Update(dt);
        return hints.Update(dt, &h.Cursor());
    }
    // The device gathers draws until it is cleared. Emptying the list first makes the count that
    // of this one Render call.
    size_t Draws() {
        h.Device().ClearDraws();
        hints.Render();
        return h.Device().GetDraws().size();
    }
    bool Playing(const wchar_t* sound) { return h.Core().GetSoundSystem()->IsPlaying(sound); }

    // The order of these members matters: the window takes the core in its constructor, so the
    // harness must stand before it, and on destruction the window goes first while the core and
    // the scratch folder still exist.
    GuiHarness h;
    qmxcore::CManualClock clock;
    testing_support::TempFolder scratch;
    CHintMenu hints{&h.Core()};
};

}  // namespace

TEST_F(HintMenuTest, LoadOutcomes) {
    struct SCase {
        const char* what;
        TEdits edits;
        bool missingFile;
        int result;
        const wchar_t* logged;  // null: nothing logged by the window
        bool arrow;
    };
    const SCase cases[] = {
        {"whole file", {}, false, 1, nullptr, true},
        {"missing file", {}, true, 0, L"Load info hint menu for xml", false},
        {"no message box",
         {{"<MessageBox ", "<MessageBoks "}, {"</MessageBox>", "</MessageBoks>"}},
         false,
         0,
         L"No find teg <MessageBox> for xml hint menu",
         false},
        {"another root",
         {{"<HintMenu>", "<HintWindow>"}, {"</HintMenu>", "</HintWindow>"}},
         false,
         0,
         nullptr,
         false},
        {"not XML", {{"<HintMenu>", "<HintMenu"}}, false, 0, L"Load info hint menu for xml", false},
        {"arrow model missing",
         {{"NameModel=\"hint_arrow\"", "NameModel=\"no_arrow\""}},
         false,
         1,
         nullptr,
         false},
    };
    // One window goes through all the rows, so a failing row also shows that the box and arrow of
    // an earlier good load are dropped. The missing file, for example, comes right after the whole
    // one and must leave both pointers null.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        qmxcore::CoreLog().ClearEntries();
        const std::wstring path =
            c.missingFile ? scratch.Wide(L"NoSuchHints.xml") : Variant(c.edits);
        EXPECT_EQ(hints.Load(path.c_str()), c.result);
        int fromWindow = 0;
        for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries()) {
            // The comparison adds 1 or 0. Only entries with the window's own source count, so what
            // other parts of the engine write about a bad file or model does not disturb the check
            // for exactly one message.
            fromWindow += entry.source == "Source/Interface/HintMenu";
        }
        if (c.logged) {
            EXPECT_TRUE(qmxcore::CoreLog().Contains(c.logged));
            EXPECT_EQ(fromWindow, 1);
        } else {
            EXPECT_EQ(fromWindow, 0);
        }
        EXPECT_EQ(hints.GetArrowModel() != nullptr, c.arrow);
        if (c.result == 0) {
            EXPECT_EQ(hints.GetMessageBox(), nullptr);
            EXPECT_EQ(Queue(L"HintPlain", Vec3{}, 0.0f), 0) << "nothing to show";
            EXPECT_EQ(hints.Update(0.02f, nullptr), 0x80);
        } else {
            // With or without its arrow the window shows hints.
            EXPECT_EQ(Queue(L"HintPlain", Vec3{100.0f, 0.0f, 50.0f}, 0.0f, 1, 0, 0.0f, 0, 0), 1);
            EXPECT_TRUE(hints.IsShown());
            EXPECT_EQ(hints.IsArrowShown() != 0, c.arrow);
            EXPECT_GT(Draws(), 0u);
        }
    }
}

TEST_F(HintMenuTest, ThreeWindowsReadOneFileIntoRecordsOfTheirOwn) {
    const std::wstring path = Variant({});
    CHintMenu level(&h.Core()), region(&h.Core()), miniGame(&h.Core());
    for (CHintMenu* window : {&level, &region, &miniGame}) {
        ASSERT_EQ(window->Load(path.c_str()), 1);
        EXPECT_EQ(window->GetHintCount(), 6u);
    }
    ASSERT_EQ(level.SetCurrentHint(L"HintKeyed"), 1);
    ASSERT_EQ(level.Show(Vec3{}, 0, 0, 0, 0.0f, 0.0f, 1, 4), 1);
    // One window's queue, box and release leave the others alone.
    EXPECT_TRUE(region.GetQueue().empty());
    EXPECT_TRUE(miniGame.GetCurrentHintName().empty());
    EXPECT_NE(level.GetMessageBox(), region.GetMessageBox());
    EXPECT_EQ(region.Update(0.02f, nullptr), 0x80);
    miniGame.Release();
    EXPECT_EQ(miniGame.GetHintCount(), 0u);
    EXPECT_EQ(level.GetHintCount(), 6u);
    EXPECT_EQ(level.GetMessageBox()->GetBoxText(), L"Light the lamp by the crane.");

    // Loading again gives the same records, not twice as many.
    const SHintInfo before = *region.FindHint(L"HintOther");
    ASSERT_EQ(region.Load(path.c_str()), 1);
    EXPECT_EQ(region.GetHintCount(), 6u);
    EXPECT_EQ(region.FindHint(L"HintOther")->Text, before.Text);
    EXPECT_EQ(region.FindHint(L"HintOther")->CheckText, before.CheckText);
    EXPECT_NE(region.GetArrowModel(), nullptr);
}

TEST_F(HintMenuTest, RecordsStartFromTheDefaults) {
    LoadFixture();
    // The record keeps a key of exactly 99 letters. Neither section of the text table has such a
    // key, so the hint's text comes out empty while the rest still follows the defaults.
    const std::wstring longKey(99, L'k');
    struct SCase {
        const wchar_t* name;
        const wchar_t* text;
        const wchar_t* title;
        const wchar_t* ok;
        const wchar_t* close;
        int hasCheck;
        const wchar_t* checkText;
        float maxText, maxTitle;
        int wrapText, wrapTitle;
        const wchar_t* soundClose;
    };
    const SCase cases[] = {
        // Literal texts; everything else from DefaultProperty.
        {L"HintPlain", L"Look at the lamp.", L"Lamp", L"OK", L"", 1, L"No more hints", 250.0f,
         300.0f, 1, 0, L"Hint_Close"},
        {L"hintplain", L"Names keep their case.", L"", L"OK", L"", 1, L"No more hints", 250.0f,
         300.0f, 1, 0, L"Hint_Close"},
        // Keys in the box's default table.
        {L"HintKeyed", L"Light the lamp by the crane.", L"The lamp", L"OK", L"", 1,
         L"No more hints", 250.0f, 300.0f, 1, 0, L"Hint_Close"},
        // Its own table and every override.
        {L"HintOther", L"Another table.", L"", L"", L"Close", 1, L"Never again", 250.0f, 120.0f, 1,
         1, L""},
        // An empty check-box key still asks for the check box.
        {L"HintEmptyCheck", L"Tick or not.", L"", L"OK", L"", 1, L"", 250.0f, 300.0f, 1, 0,
         L"Hint_Close"},
        {L"HintLongKey", L"", L"", L"OK", L"", 1, L"No more hints", 250.0f, 300.0f, 1, 0,
         L"Hint_Close"},
    };
    // The table has to list every named hint of the fixture file. A hint added there needs a row
    // here, and the count of 6 in the test with three windows has to follow.
    EXPECT_EQ(hints.GetHintCount(), std::size(cases)) << "nameless text skipped";
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.name));
        const SHintInfo* info = hints.FindHint(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Text, c.text);
        EXPECT_EQ(info->Title, c.title);
        EXPECT_EQ(info->ButtonOk, c.ok);
        EXPECT_EQ(info->ButtonCancel, L"");
        EXPECT_EQ(info->ButtonClose, c.close);
        EXPECT_EQ(info->HasCheck, c.hasCheck);
        EXPECT_EQ(info->CheckText, c.checkText);
        EXPECT_FLOAT_EQ(info->MaxLenghtText, c.maxText);
        EXPECT_FLOAT_EQ(info->MaxLenghtTitle, c.maxTitle);
        EXPECT_EQ(info->PerenosText, c.wrapText);
        EXPECT_EQ(info->PerenosTitle, c.wrapTitle);
        EXPECT_EQ(info->SoundOpen, L"Hint_Open");
        EXPECT_EQ(info->SoundClose, c.soundClose);
    }
    EXPECT_EQ(std::wstring(hints.FindHint(L"HintLongKey")->TextKey.Key), longKey);
    EXPECT_EQ(std::wstring(hints.FindHint(L"HintOther")->TextKey.Section), L"k_other");
    EXPECT_EQ(std::wstring(hints.FindHint(L"HintKeyed")->TitleKey.Section), L"k_hint");
    EXPECT_EQ(hints.FindHint(L"HINTPLAIN"), nullptr);

    // Without DefaultProperty the records start from the built-in defaults.
    LoadFixture({{"<DefaultProperty ", "<NoDefaults "}});
    const SHintInfo* plain = hints.FindHint(L"HintPlain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ButtonOk, L"");
    EXPECT_EQ(plain->HasCheck, 0);
    EXPECT_FLOAT_EQ(plain->MaxLenghtText, 400.0f);
    EXPECT_FLOAT_EQ(plain->MaxLenghtTitle, 300.0f);
    EXPECT_EQ(plain->SoundOpen, L"");
}

TEST_F(HintMenuTest, FadesInAtItsSpeed) {
    LoadFixture();
    struct SCase {
        float speed;
        std::vector<std::pair<float, float>> steps;  // dt, alpha after it
    };
    const SCase cases[] = {
        {0.0f, {{0.0f, 1.0f}, {0.25f, 1.0f}}},
        {2.0f, {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.25f, 1.0f}, {0.25f, 1.0f}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.speed);
        hints.Hide(1, 0.0f);
        ASSERT_EQ(Queue(L"HintPlain", Vec3{}, c.speed), 1);
        EXPECT_TRUE(Playing(L"I_Poyavlenie_hinta"));
        EXPECT_TRUE(Playing(L"Hint_Open"));
        for (const auto& [dt, alpha] : c.steps) {
            if (dt > 0.0f) {
                hints.Update(dt, nullptr);
            }
            EXPECT_NEAR(BoxAlpha(), alpha, 1e-5f);
            // The hint was queued without an arrow, and still the arrow's alpha has to follow the
            // box.
            EXPECT_NEAR(hints.GetArrowModel()->GetAlpha(), alpha, 1e-5f);
        }
        // State 1 is a hint fully shown. The other values met in these tests are -1 for one
        // waiting its turn, 0 while fading in and 2 while fading out.
        EXPECT_EQ(hints.GetQueue().front().State, 1);
    }
}

TEST_F(HintMenuTest, EmptyQueueAnswersNothingShownEveryFrame) {
    LoadFixture();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Frame() & 0x80, 0x80);
    }
    EXPECT_EQ(Draws(), 0u);
    // Filled with numbers beforehand, so that the check below proves GetRect cleared the caller's
    // rectangle as well as returning an empty one.
    qmxmath::Rect2 rect{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(hints.GetRect(rect, 1), qmxmath::Rect2());
    EXPECT_EQ(rect, qmxmath::Rect2());
}

TEST_F(HintMenuTest, ClosingWithOkFadesOutWhileStillDrawn) {
    LoadFixture();
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 2.0f), 1);
    hints.Update(0.5f, nullptr);
    ASSERT_EQ(hints.GetQueue().front().State, 1);
    ASSERT_FALSE(Playing(L"Hint_Close"));
    const int result = ClickPart(L"BOk");
    EXPECT_EQ(result & 0x80, 0x80);
    EXPECT_EQ(result & qmxgame::MSGBOX_OK, qmxgame::MSGBOX_OK);
    EXPECT_TRUE(Playing(L"Hint_Close"));
    EXPECT_FALSE(hints.IsShown());
    ASSERT_EQ(hints.GetQueue().size(), 1u);
    EXPECT_EQ(hints.GetQueue().front().State, 2);
    EXPECT_GT(Draws(), 0u) << "fading out is drawn";
    hints.Update(0.25f, nullptr);
    // Exactly half is left after 2.0 * 0.25, so the release frame started the fade without taking
    // anything off. Had its 0.02 seconds counted, alpha would be 0.46. The next quarter second
    // brings it to 0 and the hint leaves the queue in that same Update.
    EXPECT_NEAR(BoxAlpha(), 0.5f, 1e-4f);
    EXPECT_GT(Draws(), 0u);
    hints.Update(0.25f, nullptr);
    EXPECT_TRUE(hints.GetQueue().empty());
    EXPECT_EQ(Draws(), 0u);
    EXPECT_EQ(hints.Update(0.02f, nullptr), 0x80);
}

// A box takes its OK while it still fades in; a press made before it showed is no click on it.
TEST_F(HintMenuTest, TheFirstClickOnAFadingInBoxIsTaken) {
    LoadFixture();
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 2.0f), 1);
    // At speed 2 this frame brings alpha to 0.2, and the two frames of the click add at most 0.08.
    // The box is therefore still fading in when the release reaches it.
    Frame(0.1f);
    ASSERT_EQ(hints.GetQueue().front().State, 0);
    const int result = ClickPart(L"BOk");
    EXPECT_EQ(result & 0x80, 0x80);
    EXPECT_EQ(result & qmxgame::MSGBOX_OK, qmxgame::MSGBOX_OK);
    ASSERT_EQ(hints.GetQueue().size(), 1u);
    EXPECT_EQ(hints.GetQueue().front().State, 2) << "it fades out from where it was";

    hints.Hide(1, 0.0f);
    const Vec3 ok = PartCentre(L"BOk");
    h.MoveTo(ok.x, ok.z);
    h.Input().PressButton(0);
    // This frame lets the input system and the window see the press while the queue is empty. The
    // hint comes after it, so only the release falls on the box.
    Frame();
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 2.0f), 1);
    Frame(0.1f);
    h.Input().ReleaseButton(0);
    EXPECT_EQ(Frame() & 0x80, 0) << "the press from before the box closed it";
    EXPECT_EQ(hints.GetQueue().front().State, 0);
}

TEST_F(HintMenuTest, ClosingWithoutFadeLetsTheNextHintCome) {
    LoadFixture();
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 0.0f), 1);
    ASSERT_EQ(Queue(L"HintKeyed", Vec3{}, 0.0f), 1);
    EXPECT_EQ(ClickPart(L"BOk") & 0x80, 0x80);
    ASSERT_EQ(hints.GetQueue().size(), 1u) << "a closed hint with nothing to fade is gone";
    EXPECT_EQ(hints.GetQueue().front().Name, L"HintKeyed");
    // Removing the closed hint and starting the next one are separate steps: the click's frame
    // only takes the first out, and the following Update brings the second to the screen.
    hints.Update(0.02f, nullptr);
    EXPECT_EQ(hints.GetQueue().front().State, 1);
    EXPECT_EQ(Box().GetBoxText(), L"Light the lamp by the crane.");
}

TEST_F(HintMenuTest, QueueOrderUnknownNamesAndHiding) {
    LoadFixture();
    // The second hint waits until the first is removed.
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 4.0f), 1);
    ASSERT_EQ(Queue(L"HintKeyed", Vec3{}, 0.0f), 1);
    ASSERT_EQ(hints.GetQueue().size(), 2u);
    EXPECT_EQ(hints.GetQueue()[1].State, -1);
    hints.Update(0.5f, nullptr);
    EXPECT_EQ(hints.GetQueue()[1].State, -1);
    EXPECT_EQ(Box().GetBoxText(), L"Look at the lamp.");
    // With 0 only the hint at the front is hidden, here at 4 per second: alpha falls from 1 to 0.6
    // after 0.1 seconds and reaches 0 within the next 0.2. The waiting hint keeps state -1 even
    // then and starts one Update later.
    hints.Hide(0, 4.0f);
    hints.Update(0.1f, nullptr);
    EXPECT_EQ(hints.GetQueue()[1].State, -1) << "still fading out";
    hints.Update(0.2f, nullptr);
    ASSERT_EQ(hints.GetQueue().size(), 1u);
    EXPECT_EQ(hints.GetQueue().front().State, -1);
    hints.Update(0.02f, nullptr);
    EXPECT_EQ(hints.GetQueue().front().State, 1);
    EXPECT_EQ(Box().GetBoxText(), L"Light the lamp by the crane.");

    // An unknown name prepares nothing.
    EXPECT_EQ(hints.SetCurrentHint(L"HintNobody"), 0);
    EXPECT_EQ(hints.GetCurrentHintName(), L"");
    // Clearing is asked for here, but with no current hint Show returns 0 first and leaves the
    // queue as it was.
    EXPECT_EQ(hints.Show(Vec3{}, 1, 0, 0, 0.0f, 0.0f, 1, 4), 0);
    EXPECT_EQ(hints.GetQueue().size(), 1u);
    EXPECT_EQ(hints.SetCurrentHint(L"HintKeyed"), 1);
    EXPECT_EQ(hints.GetCurrentHintName(), L"HintKeyed");

    // Clearing the queue drops the waiting ones; the new hint shows at once.
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 0.0f), 1);
    ASSERT_EQ(Queue(L"HintOther", Vec3{}, 0.0f), 1);
    ASSERT_EQ(hints.GetQueue().size(), 3u);
    // The last argument clears the whole queue, including the hint on screen, so three entries
    // become one and the new hint has nothing to wait for.
    ASSERT_EQ(Queue(L"HintEmptyCheck", Vec3{}, 0.0f, 0, 0, 0.0f, 1, 4, 1), 1);
    ASSERT_EQ(hints.GetQueue().size(), 1u);
    EXPECT_EQ(hints.GetQueue().front().State, 1);
    EXPECT_EQ(Box().GetBoxText(), L"Tick or not.");

    // Hide everything at once.
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 2.0f), 1);
    hints.Hide(1, 0.0f);
    EXPECT_TRUE(hints.GetQueue().empty());
    EXPECT_FALSE(hints.IsShown());
    EXPECT_FALSE(Box().IsShown());
    EXPECT_EQ(Draws(), 0u);
    EXPECT_EQ(hints.Update(0.02f, nullptr), 0x80);
}

TEST_F(HintMenuTest, ArrowTurnAndBoxOffsetForEveryCodePair) {
    // Without a stroke the bob cannot shift the arrow, so its tip can be compared with the target
    // itself.
    LoadFixture({{"Delta=\"20\"", "Delta=\"0\""}});
    const Vec3 target{100.0f, 0.0f, 50.0f};
    const float q = 0.70710678f;
    struct SCase {
        int h, v;
        float turn;     // clockwise on the screen from pointing up
        Vec3 toTarget;  // unit, from the box towards the target; zero: no arrow
    };
    const SCase cases[] = {
        {0, 0, -2.3561945f, {-q, 0, q}},  {0, 4, -1.5707964f, {-1, 0, 0}},
        {0, 8, -0.7853982f, {-q, 0, -q}}, {1, 0, -3.1415927f, {0, 0, 1}},
        {1, 4, 0.0f, {0, 0, 0}},          {1, 8, 0.0f, {0, 0, -1}},
        {2, 0, 2.3561945f, {q, 0, q}},    {2, 4, 1.5707964f, {1, 0, 0}},
        {2, 8, 0.7853982f, {q, 0, -q}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
        // With the arrow.
        ASSERT_EQ(Queue(L"HintPlain", target, 0.0f, 1, 0, 0.0f, c.h, c.v, 1), 1);
        const bool arrow = !(c.h == 1 && c.v == 4);
        EXPECT_EQ(hints.IsArrowShown() != 0, arrow);
        if (arrow) {
            const Vec3 body = hints.GetArrowModel()->GetDirection3D();
            // The body runs from the tip back to the box, opposite to toTarget. For codes 2 and 4
            // the turn of 1.5707964 gives a body of (-1, 0, 0) and a toTarget of (1, 0, 0), so the
            // box stands 60 to the left of the target, at (40, 0, 50).
            EXPECT_TRUE(Near(body, Vec3{-std::sin(c.turn), 0.0f, std::cos(c.turn)})) << Show(body);
            EXPECT_TRUE(Near(hints.GetArrowDirection(), c.toTarget));
            EXPECT_TRUE(Near(ArrowAt(), target)) << "tip on the target";
            EXPECT_TRUE(Near(BoxAt(), target - c.toTarget * kArrowLength)) << Show(BoxAt());
            EXPECT_GT(Draws(), 1u) << "box and arrow";
        } else {
            EXPECT_TRUE(Near(BoxAt(), target));
        }
        // The box lies on the side the codes say, clear of the target.
        const qmxmath::Rect2 r = Box().GetRectRender2D(1, 1);
        // Averaging opposite edges gives the centre whichever of the two is larger. Code 0 puts
        // the box to the right of or below the target; codes 1 and 4 leave their axis centred, so
        // no side is checked for them.
        const float cx = (r.x0 + r.x1) * 0.5f, cz = (r.y0 + r.y1) * 0.5f;
        if (c.h != 1) {
            EXPECT_EQ(cx > target.x, c.h == 0) << "box centre x " << cx;
        }
        if (c.v != 4) {
            EXPECT_EQ(cz < target.z, c.v == 0) << "box centre z " << cz;
        }
        // Without an arrow: on the point, or moved by the distance along the table.
        for (float d : {0.0f, 30.0f}) {
            ASSERT_EQ(Queue(L"HintPlain", target, 0.0f, 0, 0, d, c.h, c.v, 1), 1);
            EXPECT_EQ(hints.IsArrowShown(), 0);
            EXPECT_TRUE(Near(BoxAt(), target - c.toTarget * d)) << d << " " << Show(BoxAt());
        }
    }
}

TEST_F(HintMenuTest, AutomaticPlacementByQuadrantAndRoom) {
    const float q = 0.70710678f;
    struct SCase {
        const char* what;
        const char* width;  // the arrow's stroke set in the file
        Vec3 target;
        int useArrow;
        float distance;
        Vec3 toTarget;  // expected unit from the box towards the target
        Vec3 anchor;    // where the arrow tip (or the box, without an arrow) is put
    };
    const SCase cases[] = {
        {"top left", "60", {-300, 0, 200}, 1, 0, {-q, 0, q}, {-300, 0, 200}},
        {"top right", "60", {300, 0, 200}, 1, 0, {q, 0, q}, {300, 0, 200}},
        {"bottom left", "60", {-300, 0, -200}, 1, 0, {-q, 0, -q}, {-300, 0, -200}},
        {"bottom right", "60", {300, 0, -200}, 1, 0, {q, 0, -q}, {300, 0, -200}},
        {"off the screen", "60", {-2000, 0, 900}, 1, 0, {-q, 0, q}, {-640, 0, 480}},
        {"too tall", "700", {-600, 0, 0}, 1, 0, {-1, 0, 0}, {-600, 0, 0}},
        {"too wide", "700", {0, 0, 400}, 1, 0, {0, 0, 1}, {0, 0, 400}},
        {"no arrow, distance", "60", {300, 0, -200}, 0, 40, {q, 0, -q}, {300, 0, -200}},
        {"no arrow, too wide", "60", {0, 0, 400}, 0, 700, {0, 0, 1}, {0, 0, 400}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFixture({{"<Arrow>", std::string("<Arrow Width=\"") + c.width + "\">"},
                     {"Delta=\"20\"", "Delta=\"0\""}});
        // Codes 1 and 4 alone would give no direction, so whatever direction comes out is the work
        // of automatic placement: the box goes from the target towards the middle of the screen.
        ASSERT_EQ(Queue(L"HintPlain", c.target, 0.0f, c.useArrow, 1, c.distance, 1, 4), 1);
        if (c.useArrow) {
            EXPECT_EQ(hints.IsArrowShown(), 1);
            EXPECT_TRUE(Near(hints.GetArrowDirection(), c.toTarget))
                << Show(hints.GetArrowDirection());
            EXPECT_TRUE(Near(ArrowAt(), c.anchor)) << Show(ArrowAt());
            // The extent is asked of the window and not taken from kArrowLength, because the rows
            // set different widths in the file.
            EXPECT_TRUE(Near(BoxAt(), c.anchor - c.toTarget * hints.GetArrowExtent()));
        } else {
            EXPECT_EQ(hints.IsArrowShown(), 0);
            EXPECT_TRUE(Near(BoxAt(), c.anchor - c.toTarget * c.distance)) << Show(BoxAt());
        }
    }
}

TEST_F(HintMenuTest, AutomaticPlacementWithoutDistanceKeepsTheBoxOnTheScreen) {
    LoadFixture();
    const float halfW = h.Render().Get2DWidth() * 0.5f;
    const float halfH = h.Render().Get2DHeight() * 0.5f;
    for (const Vec3& target :
         {Vec3{0, 0, 0}, Vec3{-120, 0, 80}, Vec3{-640, 0, 480}, Vec3{900, 0, -700}}) {
        SCOPED_TRACE(Show(target));
        ASSERT_EQ(Queue(L"HintKeyed", target, 0.0f, 0, 1, 0.0f, 0, 0, 1), 1);
        const qmxmath::Rect2 r = Box().GetRectRender2D(1, 1);
        EXPECT_GE(std::min(r.x0, r.x1), -halfW - 1e-3f);
        EXPECT_LE(std::max(r.x0, r.x1), halfW + 1e-3f);
        EXPECT_GE(std::min(r.y0, r.y1), -halfH - 1e-3f);
        EXPECT_LE(std::max(r.y0, r.y1), halfH + 1e-3f);
        // This picks the two targets near the middle, where the box fits without being moved. The
        // other two lie on a corner and outside the screen, so there only the edges are checked.
        if (std::fabs(target.x) < 300.0f) {
            EXPECT_TRUE(Near(BoxAt(), target)) << "room enough: centred on the point";
        }
    }
}

TEST_F(HintMenuTest, ArrowBobsAlongItsBody) {
    struct SCase {
        const char* move;
        std::vector<std::pair<float, float>> steps;  // dt, expected distance back from the target
    };
    const SCase cases[] = {
        {"Delta=\"0\" Speed=\"5\"", {{0.1f, 0.0f}, {0.13f, 0.0f}}},
        {"Delta=\"20\" Speed=\"1\"", {{0.25f, 0.0f}, {0.5f, kDelta}, {0.25f, kDelta * 0.5f}}},
        {"Delta=\"20\" Speed=\"2\"", {{0.125f, 0.0f}, {0.25f, kDelta}, {1.0f, kDelta}}},
    };
    const Vec3 target{-200.0f, 0.0f, 100.0f};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.move);
        LoadFixture({{"Delta=\"20\" Speed=\"1\"", c.move}});
        ASSERT_EQ(Queue(L"HintPlain", target, 0.0f, 1, 0, 0.0f, 2, 8), 1);
        const Vec3 back = -hints.GetArrowDirection();  // along the body, towards the box
        for (const auto& [dt, distance] : c.steps) {
            hints.Update(dt, nullptr);
            EXPECT_TRUE(Near(ArrowAt(), target + back * distance, 1e-2f))
                << "phase " << hints.GetBobPhase() << " at " << Show(ArrowAt());
        }
    }
}

TEST_F(HintMenuTest, AnimatedArrowFromTheAnimationStore) {
    const std::wstring anim = [&] {
        const std::string folder = std::string(LW_FIXTURES_DIR) + "/gui";
        std::string text = ReadFile(folder + "/hint_arrow_anim.xml");
        ReplaceAll(text, "$FIXTURES", folder);
        // The clip file has a name of its own, because LoadFixture writes hints.xml into the same
        // folder and this file must still be there when the window reads it.
        scratch.Write("arrow_anim.xml", text);
        return scratch.Wide(L"arrow_anim.xml");
    }();
    LoadFixture({{"<Object3D NameModel=\"hint_arrow\"/>",
                  "<Animation3D FileAnim=\"" + qmxcore::ToUtf8(anim) +
                      "\" NameAnim=\"hint_arrow_pulse\"/>"}});
    ASSERT_EQ(hints.GetArrowModel(), nullptr);
    ASSERT_NE(hints.GetArrowAnimation(), nullptr);
    EXPECT_FLOAT_EQ(hints.GetArrowExtent(), kArrowLength);
    const Vec3 target{150.0f, 0.0f, -120.0f};
    ASSERT_EQ(Queue(L"HintPlain", target, 0.0f, 1, 0, 0.0f, 0, 4), 1);
    EXPECT_EQ(hints.GetArrowAnimation()->GetCurrentClip(), L"hint_arrow_pulse");
    // No Update has run since Show, so the tip is still on the target although this fixture keeps
    // its stroke of 20.
    EXPECT_TRUE(Near(hints.GetArrowAnimation()->GetPosition3D(), target));
    EXPECT_TRUE(Near(BoxAt(), target + Vec3{kArrowLength, 0.0f, 0.0f}));
    EXPECT_GT(Draws(), 1u);

    // A clip the store does not have: no arrow, the box still shows.
    LoadFixture(
        {{"<Object3D NameModel=\"hint_arrow\"/>",
          "<Animation3D FileAnim=\"" + qmxcore::ToUtf8(anim) + "\" NameAnim=\"no_clip\"/>"}});
    EXPECT_EQ(hints.GetArrowAnimation(), nullptr);
    ASSERT_EQ(Queue(L"HintPlain", target, 0.0f, 1, 0, 0.0f, 0, 4), 1);
    EXPECT_EQ(hints.IsArrowShown(), 0);
    EXPECT_TRUE(hints.IsShown());
}

TEST_F(HintMenuTest, CheckBoxTickedWhenClosedIsKept) {
    LoadFixture();
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 0.0f, 0, 0, 0.0f, 1, 4, 1), 1);
        EXPECT_EQ(hints.GetCheck(), 0) << "each hint starts unticked";
        if (tick) {
            ClickPart(L"Check");
        }
        EXPECT_EQ(ClickPart(L"BOk") & 0x80, 0x80);
        // Without a fade the hint has already left the queue at this point, so the answer must
        // come from what the window kept when the box closed.
        EXPECT_EQ(hints.GetCheck(), tick ? 1 : 0);
    }
}

TEST_F(HintMenuTest, LanguageChangeRereadsTheHintOnScreen) {
    LoadFixture();
    ASSERT_EQ(Queue(L"HintKeyed", Vec3{}, 0.0f), 1);
    EXPECT_EQ(Box().GetBoxText(), L"Light the lamp by the crane.");
    EXPECT_EQ(Box().GetBoxTitle(), L"The lamp");
    h.WriteTexts(kRussian);
    // The hint is not queued again: the texts in the records and in the visible box have to be
    // replaced in place, without hiding it.
    hints.ReLoadTexts();
    EXPECT_EQ(Box().GetBoxText(), L"Зажгите фонарь у крана.");
    EXPECT_EQ(Box().GetBoxTitle(), L"Фонарь");
    EXPECT_EQ(Box().GetChild(L"CheckText")->GetText(), L"Без подсказок");
    EXPECT_TRUE(Box().IsShown());
    // Records not on screen follow too; literal texts stay.
    EXPECT_EQ(hints.FindHint(L"HintOther")->Text, L"Другая таблица.");
    EXPECT_EQ(hints.FindHint(L"HintOther")->CheckText, L"Never again");
    EXPECT_EQ(hints.FindHint(L"HintPlain")->Text, L"Look at the lamp.");
    EXPECT_EQ(hints.GetDefaultHint().CheckText, L"Без подсказок");
}

TEST_F(HintMenuTest, RectIsTheBoxWhileAHintIsQueued) {
    LoadFixture();
    ASSERT_EQ(Queue(L"HintKeyed", Vec3{40.0f, 0.0f, -30.0f}, 2.0f), 1);
    qmxmath::Rect2 rect;
    for (int mode : {0, 1}) {
        // The hint has only just been queued with a fade, so its alpha is still 0. The rectangle
        // depends on the hint being in the queue, not on how visible it is.
        EXPECT_EQ(hints.GetRect(rect, mode), Box().GetRectRender2D(mode, 1));
        EXPECT_GT(rect.Width(), 0.0f);
    }
    // A speed of 0 removes the hint within the call, so the rectangle is empty without another
    // Update.
    hints.Hide(0, 0.0f);
    EXPECT_EQ(hints.GetRect(rect, 1), qmxmath::Rect2());
}

TEST_F(HintMenuTest, ReleaseAndReInitWithoutAFile) {
    // Nothing loaded: every call is safe and shows nothing.
    EXPECT_EQ(hints.ReInit(), 0);
    hints.ReLoadTexts();
    hints.Render();
    hints.Hide(0, 1.0f);
    EXPECT_EQ(hints.GetCheck(), 0);
    LoadFixture();
    ASSERT_EQ(Queue(L"HintPlain", Vec3{}, 0.0f, 1, 1, 0.0f, 1, 4), 1);
    // ReInit answers 0 with a hint on screen just as it did with nothing loaded, so the box still
    // being shown is what tells that the hint survived.
    EXPECT_EQ(hints.ReInit(), 0);
    EXPECT_TRUE(Box().IsShown());
    hints.Release();
    EXPECT_EQ(hints.GetMessageBox(), nullptr);
    EXPECT_TRUE(hints.GetQueue().empty());
    EXPECT_EQ(hints.GetHintCount(), 0u);
    EXPECT_EQ(hints.IsShown(), 0);
    EXPECT_EQ(hints.Update(0.02f, nullptr), 0x80);
}
