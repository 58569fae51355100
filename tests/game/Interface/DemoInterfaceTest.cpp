// The demo's interface data as the game reads it: the configuration's paths, fonts and
// texts, the sample window with every control kind, and the personage dialogs.
#include <gtest/gtest.h>

#include <set>

#include "AppConfig.h"
#include "Interface/SaveFailedNotice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Font.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GUIListBox.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

// Commands are registered as plain functions with no object behind them, so the count of calls has
// to be a global.
int gOk = 0;
void SampleOk() {
    ++gOk;
}

class DemoInterfaceTest : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        // The counter outlives a test. Without the reset, the second language's click would bring
        // it to 2 when both run in one process.
        gOk = 0;
        const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
        ASSERT_TRUE(config.Load(root + L"/DataLoc\\config.xml"));
        core.GetFileSystem()->SetRootFolder(root);
        ASSERT_TRUE(config.InitFileSystem(core.GetFileSystem(), GetParam()));
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        ASSERT_TRUE(config.InitRenderSystem(core.GetRenderSystem(), GetParam()));
        ASSERT_TRUE(config.InitTextManager(core.GetTextManager(), GetParam()));
        // Recording starts before anything is rendered, as the tests read the drawn strings back.
        // The log is emptied last, so messages from the setup cannot be taken for a missing
        // picture.
        core.GetRenderSystem()->GetTextRenderer().SetRecording(true);
        qmxcore::CoreLog().ClearEntries();
    }
    CConfigApp config;
    qmxgame::CGameCore core;
};

}  // namespace

TEST_P(DemoInterfaceTest, SampleWindowShowsEveryControlWithItsTexts) {
    core.GetScriptFunctions()->AddCommand(L"SampleOk", &SampleOk);
    qmxgame::CGUIForm form(&core, nullptr);
    ASSERT_GE(form.Load(L"Data\\Interface\\SampleForm.xml", 9, 0), 0);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load model")) << "every picture ships";
    std::set<qmxgame::EGUIControlKind> kinds;
    // A null argument asks for the first child, and passing a child asks for the one after it,
    // until null ends the walk. Children without a text key are counted by kind but not checked
    // for text.
    for (auto* child = form.IterateChild(nullptr); child; child = form.IterateChild(child)) {
        kinds.insert(child->GetKind());
        if (!child->GetTextKey().empty()) {
            EXPECT_FALSE(child->GetText().empty()) << qmxcore::ToUtf8(child->GetTextKey());
        }
    }
    // The set drops repeats, so this counts nine different kinds, however many controls the form
    // has.
    EXPECT_EQ(kinds.size(), 9u) << "one control of every kind";

    auto* list = dynamic_cast<qmxgame::CGUIListBox*>(form.GetChild(L"ListName"));
    ASSERT_NE(list, nullptr);
    list->AddItem(L"Keeper");
    auto* box = dynamic_cast<qmxgame::CGUIMessageBox*>(form.GetChild(L"Box"));
    ASSERT_NE(box, nullptr);
    box->SetTitle3D(form.GetChild(L"LTitle")->GetText(), 0, L"", 300.0f);
    box->SetText3D(form.GetChild(L"LText")->GetText(), 1, L"", 260.0f);
    box->SetButtonProperty(form.GetChild(L"BOk")->GetText(), L"", L"");
    box->VisibleBox(1, 4);
    form.Render();
    std::set<std::wstring> drawn;
    for (const auto& text : core.GetRenderSystem()->GetTextRenderer().GetRecord()) {
        drawn.insert(text.text);
        // A string can reach the renderer and still show nothing, so the glyph count is checked as
        // well as the text.
        EXPECT_GT(text.glyphs, 0) << qmxcore::ToUtf8(text.text);
    }
    EXPECT_TRUE(drawn.count(form.GetChild(L"LTitle")->GetText()));
    EXPECT_TRUE(drawn.count(L"Keeper"));

    // The OK button's click mesh: design (410..570, 676..724), its centre (-150, -220).
    qmxgame::CMouseCursor cursor(&core);
    auto* input = qmxnull::GetScriptedInput(core.GetInputSystem());
    ASSERT_NE(input, nullptr);
    // Closed first, so that the click below meets the form's button with no open box in front of
    // it.
    box->CloseBox();
    // The middle of the button: (410 + 570) / 2 = 490 and (676 + 724) / 2 = 700. Measured from a
    // screen middle of (640, 480) with the height pointing up, that is the (-150, -220) named
    // above.
    input->MoveMouse(490, 700);
    input->PressButton(0);
    // The button is down in the first frame and up in the second, which makes one full click. The
    // order inside a frame matters: the input is read first, the cursor follows it, and the form
    // is then given the cursor. The release in the last pass comes after the final update and has
    // no effect.
    for (int frame = 0; frame < 2; ++frame) {
        core.GetInputSystem()->Update();
        cursor.Update(0.02f);
        form.Update(0.02f, &cursor);
        input->ReleaseButton(0);
    }
    EXPECT_EQ(gOk, 1);
}

TEST_P(DemoInterfaceTest, PersonageDialogsShowTheirTips) {
    qmxgame::CDialogManager dialogs(&core);
    ASSERT_GE(dialogs.Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
    // With no text and no key handed over, the dialog shows the default tip from the text file.
    ASSERT_EQ(dialogs.StartDialog(L"tips_gp", nullptr, nullptr), 1);
    EXPECT_EQ(dialogs.GetCurrentText(),
              core.GetTextManager()->GetText(L"k_game_text", L"t_tips_default"));
    EXPECT_FALSE(dialogs.GetCurrentText().empty());
    qmxgame::SInitInfoKeyText key;
    key.Set(L"k_sample", L"t_sample_check");
    std::wstring text = core.GetTextManager()->GetText(key);
    ASSERT_EQ(dialogs.StartDialog(L"tips2_gp", text.c_str(), &key), 1);
    // Thirty frames of 0.02 give the change 0.6 seconds. After Stop() and that time, the dialog
    // started last has to be the current one, with the text it was handed.
    dialogs.Stop();
    for (int frame = 0; frame < 30; ++frame) {
        dialogs.Update(0.02f, nullptr);
    }
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips2_gp");
    EXPECT_EQ(dialogs.GetCurrentText(), text);
    dialogs.Render();
    EXPECT_FALSE(core.GetRenderSystem()->GetTextRenderer().GetRecord().empty());
}

// Every tip the scenes hand the tip box fits its text label (GPDialogs.xml: 500 wide, 84 high,
// the main font at 20) once wrapped, in the language's own words.
TEST_P(DemoInterfaceTest, EveryTipFitsTheTipBox) {
    qmxcore::CFont font;
    ASSERT_GE(core.GetRenderSystem()->CreateFontW(&font, L"Main", 20, 0, 0, 0, 100, 9), 0);
    TiXmlDocument texts;
    // The file is read directly just for the names of the keys; the words come from the text
    // manager in the language under test. A tip added to the file is therefore checked without
    // touching this test.
    ASSERT_TRUE(qmxxml::LoadDocument(
        texts, qmxcore::FromUtf8(LW_SOURCE_DIR) + L"/DataLoc/Text/interface.xml"));
    int tips = 0;
    for (TiXmlElement* section = texts.RootElement()->FirstChildElement("Section");
         section != nullptr; section = section->NextSiblingElement("Section")) {
        if (std::string(section->Attribute("Name")) != "k_game_text")
            continue;
        for (TiXmlElement* key = section->FirstChildElement("Key"); key != nullptr;
             key = key->NextSiblingElement("Key")) {
            const std::string name = key->Attribute("Name");
            // A search from the end limited to position 0 can match only at the start: "tip_" must
            // open the name, so "t_tips_default" is passed over.
            if (name.rfind("tip_", 0) != 0)
                continue;
            ++tips;
            const std::wstring text =
                core.GetTextManager()->GetText(L"k_game_text", qmxcore::FromUtf8(name));
            const auto lines = font.WrapText(text, 500.0f);
            // The whole height counts, not the number of lines: with a line height of 20, four
            // lines take 80 and fit, while five take 100 and do not.
            EXPECT_LE(static_cast<float>(lines.size()) * font.GetLineHeight(), 84.0f)
                << name << " takes " << lines.size() << " lines";
        }
    }
    // Guards against an empty run: if the section or the prefix were renamed, the loop would check
    // nothing and pass.
    EXPECT_GT(tips, 20);
}

// The notice of a failed save, in the language's own words, with every part drawn.
TEST_P(DemoInterfaceTest, SaveFailedNoticeSaysItInTheLanguage) {
    CSaveFailedNotice notice(&core);
    ASSERT_TRUE(notice.Show());
    EXPECT_TRUE(notice.IsShown());
    const std::wstring text = core.GetTextManager()->GetText(L"k_save_failed", L"t_text");
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(notice.GetText(), text);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load model")) << "every picture ships";
    notice.Render();
    std::set<std::wstring> drawn;
    for (const auto& draw : core.GetRenderSystem()->GetTextRenderer().GetRecord()) {
        drawn.insert(draw.text);
        EXPECT_GT(draw.glyphs, 0) << qmxcore::ToUtf8(draw.text);
    }
    // The record is asked for the title and the button, while the body was compared through
    // GetText() above.
    EXPECT_TRUE(drawn.count(core.GetTextManager()->GetText(L"k_save_failed", L"t_title")));
    EXPECT_TRUE(drawn.count(core.GetTextManager()->GetText(L"k_save_failed", L"t_ok")));
    // The second core needs just the folder and the texts, as nothing is drawn with it. Comparing
    // the two languages catches a notice whose text was copied over untranslated, which the checks
    // within one language would accept.
    const std::wstring other = std::wstring(GetParam()) == L"en" ? L"ru" : L"en";
    CConfigApp otherConfig;
    ASSERT_TRUE(otherConfig.Load(qmxcore::FromUtf8(LW_SOURCE_DIR) + L"/DataLoc\\config.xml"));
    qmxgame::CGameCore otherCore;
    otherCore.GetFileSystem()->SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
    ASSERT_TRUE(otherConfig.InitTextManager(otherCore.GetTextManager(), other.c_str()));
    EXPECT_NE(otherCore.GetTextManager()->GetText(L"k_save_failed", L"t_text"), text);
}

// With a third language here, the notice test would compare it with English, since anything but
// "en" takes "en" as the other one.
INSTANTIATE_TEST_SUITE_P(Languages, DemoInterfaceTest, testing::Values(L"en", L"ru"));
