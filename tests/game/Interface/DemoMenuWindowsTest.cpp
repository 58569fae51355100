// Every menu window file of the demo loads as a form in each language, and every control
// that names a text finds it (a broken text file leaves them all empty).
#include <gtest/gtest.h>

#include <string>

#include "InterfaceTestEngine.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GUIForm.h"

namespace {

// Names are relative to Data\Interface\, which the test puts in front. A window left out of this
// list isn't checked.
const wchar_t* const kWindowFiles[] = {
    L"UserMenu.xml",        L"UserNameMenu.xml",      L"UserDeleteMenu.xml",
    L"UserExistMenu.xml",   L"UserNameMenuMnogo.xml", L"UserDestroyMenu.xml",
    L"EscMenu.xml",         L"ExitMenu.xml",          L"GameMessageWindow.xml",
    L"NoSound.xml",         L"WallpaperOkMenu.xml",   L"OptionsMenu.xml",
    L"SaveOptionsMenu.xml", L"BadWindowMode.xml",     L"SelectDifficultyMenu.xml",
    L"PlayMenu.xml",        L"WarningMenu.xml",       L"WinMenu.xml",
    L"BonusDisable.xml",    L"BeyondMenu.xml",
};

class DemoMenuWindowsTest : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(DemoMenuWindowsTest, EveryControlFindsItsText) {
    // The parameter is the language the engine starts with; one engine serves all the windows of
    // that language.
    interface_test::CDemoEngine engine(interface_test::SourceRoot(), GetParam());
    for (const wchar_t* file : kWindowFiles) {
        SCOPED_TRACE(qmxcore::ToUtf8(file));
        qmxgame::CGUIForm form(&engine.core, nullptr);
        // Cleared before each load, so that a "Load model" row found below comes from this window
        // and not from an earlier one.
        qmxcore::CoreLog().ClearEntries();
        // A failed load ends the run for this language, since the checks below need a loaded form.
        ASSERT_GE(form.Load((std::wstring(L"Data\\Interface\\") + file).c_str(), 9, 0), 0);
        EXPECT_FALSE(form.GetListModelName().empty()) << "its parts are drawn";
        EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load model")) << "every picture ships";
        int keyed = 0;
        for (qmxgame::CGUIBaseObject* child = form.IterateChild(nullptr); child != nullptr;
             child = form.IterateChild(child)) {
            // Controls without a key, such as plain pictures, have no text to look up and are
            // passed over.
            if (child->GetTextKey().empty()) {
                continue;
            }
            ++keyed;
            EXPECT_FALSE(child->GetText().empty()) << qmxcore::ToUtf8(child->GetTextKey());
        }
        // Without this, a window whose controls had lost all their keys would pass, as the loop
        // would have checked nothing.
        EXPECT_GT(keyed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoMenuWindowsTest, ::testing::Values(L"en", L"ru"));

}  // namespace
