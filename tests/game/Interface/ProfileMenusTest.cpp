// The player-profile windows driven as the player drives them: the list, the name entry, the
// delete question and the notices, on the demo window files, with profiles in a scratch
// save folder and game.ini beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Interface/UserDeleteMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/UserExistMenu.h"
#include "Interface/UserMenu.h"
#include "Interface/UserNameMenu.h"
#include "Interface/UserNameMenuMnogo.h"
#include "MenuWindowHarness.h"
#include "qmxgame/GUIEditBox.h"
#include "qmxgame/GUIListBox.h"

namespace {

using interface_test::MenuWindowTest;

// The windows are members here while the engine they point to comes from the base fixture, so it
// is built before them and outlives them. The constructor loads each window before publishing it
// in its global, through which game code finds it.
class ProfileMenusTest : public MenuWindowTest {
protected:
    ProfileMenusTest() {
        Load(list, L"Data\\Interface\\UserMenu.xml");
        Load(entry, L"Data\\Interface\\UserNameMenu.xml");
        Load(remove, L"Data\\Interface\\UserDeleteMenu.xml");
        Load(exists, L"Data\\Interface\\UserExistMenu.xml");
        Load(tooMany, L"Data\\Interface\\UserNameMenuMnogo.xml");
        Load(damaged, L"Data\\Interface\\UserDestroyMenu.xml");
        UserMenu = &list;
        UserNameMenu = &entry;
        UserDeleteMenu = &remove;
        UserExistMenu = &exists;
        UserNameMenuMnogo = &tooMany;
        UserDestroyMenu = &damaged;
    }
    // The globals point at members of this fixture. They are emptied before the members are
    // destroyed, so no later test can reach a window that no longer exists.
    ~ProfileMenusTest() override {
        UserMenu = nullptr;
        UserNameMenu = nullptr;
        UserDeleteMenu = nullptr;
        UserExistMenu = nullptr;
        UserNameMenuMnogo = nullptr;
        UserDestroyMenu = nullptr;
    }

    // Enters a screen as the game controller does: the state, then the window's Show.
    template <class TWindow>
    void Enter(int state, TWindow& window) {
        // Both states start equal, so a requested state that differs later can only come from the
        // window under test. Settling afterwards matters because input during the slide-in is
        // lost.
        ScreenState = RequestedState = state;
        window.Show();
        Settle(window);
    }
    // Reads the rows from the list box and not from the stored profiles, so the tests compare what
    // the player sees.
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> items;
        for (int i = 0; i < list.GetList()->GetItemCount(); ++i) {
            items.push_back(list.GetList()->GetItemText(i));
        }
        return items;
    }
    std::wstring Typed() const { return entry.GetEdit()->GetText(); }

    CUserMenu list{&engine.core, nullptr};
    CUserNameMenu entry{&engine.core, nullptr};
    CUserDeleteMenu remove{&engine.core, nullptr};
    CUserExistMenu exists{&engine.core, nullptr};
    CUserNameMenuMnogo tooMany{&engine.core, nullptr};
    CUserDestroyMenu damaged{&engine.core, nullptr};
};

// Follows a first start: the empty list sends the player to the name entry, and the new name must
// end up in the current user, in game.ini and in a profile file.
TEST_F(ProfileMenusTest, FirstPlayerIsCreatedFromAnEmptyList) {
    Enter(kScreenUserMenu, list);
    EXPECT_TRUE(Items().empty());
    Click(list, L"BOk");
    EXPECT_EQ(Leave(list), kScreenUserNameNoProfile) << "no profile: the name entry follows";

    Enter(kScreenUserNameNoProfile, entry);
    Type(entry, L"Mara");
    EXPECT_EQ(Typed(), L"Mara");
    EXPECT_EQ(entry.GetOk()->GetEnable(), 1);
    Click(entry, L"BOk");
    EXPECT_EQ(Leave(entry), kScreenMainMenu);
    EXPECT_EQ(CurrentUser.Name, L"Mara");
    EXPECT_EQ(IniPlayerName(), L"Mara");
    // A second list reads the save folder afresh, so the count proves what is on disk and not what
    // the running game holds in memory.
    CUserList reread;
    reread.SetSaveFolder(temp.WPath());
    reread.LoadAll();
    EXPECT_EQ(reread.Count(), 1) << "the profile file was written";
}

// The same window serves three screens, and only the screen state at entry decides where a
// finished name leads.
TEST_F(ProfileMenusTest, NameEntryLeadsOnByItsScreen) {
    struct SCase {
        const char* name;
        int screen;
        int next;
    } const cases[] = {
        {"from the list", kScreenUserName, kScreenUserMenu},
        {"from the play button", kScreenUserNameFirst, kScreenGame},
        {"with no profile left", kScreenUserNameNoProfile, kScreenMainMenu},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.screen, entry);
        // The outer blanks are cut and the inner one stays: "  Odd One " becomes "Odd One". If the
        // profile kept the blanks and game.ini did not, the lookup by the stored name would miss
        // it.
        Type(entry, L"  Odd One ");
        Key(entry, qmxcore::kVkReturn);
        EXPECT_EQ(Leave(entry), c.next);
        EXPECT_EQ(CurrentUser.Name, L"Odd One") << "game.ini keeps no outer blanks";
        EXPECT_EQ(IniPlayerName(), L"Odd One");
        SUserInfo found;
        EXPECT_GE(users.FindByName(IniPlayerName(), found), 0) << "the next start finds it";
        // The next case enters the same name, so the profile has to go first or it would count as
        // an existing one.
        users.DeleteUser(L"Odd One");
    }
}

// Names are compared without regard to case or outer blanks, so all three spellings meet the
// stored "Mara". The count of 1 shows that no second profile was made on the way to the notice.
TEST_F(ProfileMenusTest, ExistingNameLeadsToTheNoticeOnlyFromTheList) {
    MakeProfiles({L"Mara"});
    for (const wchar_t* typed : {L"mara", L"  MARA  ", L"Mara"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(typed));
        Enter(kScreenUserName, entry);
        Type(entry, typed);
        Click(entry, L"BOk");
        EXPECT_EQ(Leave(entry), kScreenUserExist);
        EXPECT_EQ(users.Count(), 1);
    }
    Enter(kScreenUserExist, exists);
    Click(exists, L"BOk");
    EXPECT_EQ(Leave(exists), kScreenUserMenu);
    Enter(kScreenUserExist, exists);
    Key(exists, qmxcore::kVkEscape);
    EXPECT_EQ(Leave(exists), kScreenUserMenu);
}

// A name made of blanks counts as empty. Neither Enter nor a click on the disabled button may
// start the slide-out, request a screen or create a profile.
TEST_F(ProfileMenusTest, BlankNameKeepsOkDisabledAndEnterDoesNothing) {
    for (const wchar_t* typed : {L"", L" ", L"    "}) {
        SCOPED_TRACE(qmxcore::ToUtf8(typed));
        Enter(kScreenUserNameNoProfile, entry);
        Type(entry, typed);
        EXPECT_EQ(entry.GetOk()->GetEnable(), 0);
        Key(entry, qmxcore::kVkReturn);
        Click(entry, L"BOk");
        EXPECT_FALSE(entry.GetFrame().IsAnimating());
        EXPECT_EQ(RequestedState, kScreenUserNameNoProfile);
        EXPECT_EQ(users.Count(), 0);
    }
    // The entry is still open from the last pass. One visible character enables the button and
    // removing it disables the button again, so the state follows every edit and not just the
    // opening.
    Type(entry, L"x");
    EXPECT_EQ(entry.GetOk()->GetEnable(), 1);
    Key(entry, qmxcore::kVkBack);
    EXPECT_EQ(entry.GetOk()->GetEnable(), 0);
}

TEST_F(ProfileMenusTest, EscCancelsTheEntryOnlyFromTheList) {
    struct SCase {
        int screen;
        bool cancels;
    } const cases[] = {
        {kScreenUserName, true},
        {kScreenUserNameFirst, false},
        {kScreenUserNameNoProfile, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Enter(c.screen, entry);
        Key(entry, qmxcore::kVkEscape);
        // An ignored Esc starts no slide-out, so the requested state remains the screen that was
        // entered. Only the entry opened from the list has a screen to fall back to.
        EXPECT_EQ(entry.GetFrame().IsAnimating(), c.cancels);
        EXPECT_EQ(Leave(entry), c.cancels ? kScreenUserMenu : c.screen);
    }
    Enter(kScreenUserNameFirst, entry);
    Click(entry, L"BCancel");
    EXPECT_EQ(Leave(entry), kScreenMainMenu) << "the button still cancels to the main menu";
}

TEST_F(ProfileMenusTest, NameEntryTakesNoMoreThanGameIniKeeps) {
    Enter(kScreenUserNameNoProfile, entry);
    // Of 250 characters typed, 199 are kept. The full-length name must then come back from
    // game.ini unchanged, since a name cut there would not match its profile at the next start.
    Type(entry, std::wstring(250, L'n'));
    EXPECT_EQ(Typed().size(), 199u);
    Type(entry, L"\t\x1b\x7f");
    EXPECT_EQ(Typed().size(), 199u) << "control characters are not part of a name";
    Key(entry, qmxcore::kVkReturn);
    EXPECT_EQ(Leave(entry), kScreenMainMenu);
    EXPECT_EQ(IniPlayerName(), std::wstring(199, L'n')) << "the next start finds the player";
}

TEST_F(ProfileMenusTest, ListSelectsTheCurrentPlayerAndOkTakesTheSelection) {
    MakeProfiles({L"Ann", L"Bob", L"Cid"});
    // The lower-case "bob" still selects "Bob" at index 1, so the search for the current player
    // ignores case.
    CurrentUser.Name = L"bob";
    Enter(kScreenUserMenu, list);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Ann", L"Bob", L"Cid"}));
    EXPECT_EQ(list.GetList()->GetSelect(), 1);
    // Moving the selection alone changes no player; Enter takes index 2, "Cid", as the current one
    // and writes it to game.ini.
    list.GetList()->SetSelect(2);
    Key(list, qmxcore::kVkReturn);
    EXPECT_EQ(Leave(list), kScreenMainMenu);
    EXPECT_EQ(CurrentUser.Name, L"Cid");
    EXPECT_EQ(IniPlayerName(), L"Cid");
}

TEST_F(ProfileMenusTest, CancelKeepsTheCurrentPlayer) {
    MakeProfiles({L"Ann", L"Bob"});
    CurrentUser.Name = L"Bob";
    Enter(kScreenUserMenu, list);
    // The selection is moved off the current player on purpose, so the check would fail if Esc
    // took the selected row.
    list.GetList()->SetSelect(0);
    Key(list, qmxcore::kVkEscape);
    EXPECT_EQ(Leave(list), kScreenMainMenu);
    EXPECT_EQ(CurrentUser.Name, L"Bob");
}

TEST_F(ProfileMenusTest, CreateLeadsToTheEntryUntilNineProfiles) {
    MakeProfiles({L"P1", L"P2", L"P3", L"P4", L"P5", L"P6", L"P7", L"P8"});
    CurrentUser.Name = L"P1";
    Enter(kScreenUserMenu, list);
    Click(list, L"BCreate");
    EXPECT_EQ(Leave(list), kScreenUserName) << "eight profiles";
    // This adds to the eight profiles made above. With nine, the create button leads to the
    // notice, where with eight it still led to the name entry.
    MakeProfiles({L"P9"});
    Enter(kScreenUserMenu, list);
    Click(list, L"BCreate");
    EXPECT_EQ(Leave(list), kScreenUserTooMany) << "nine profiles";
    Enter(kScreenUserTooMany, tooMany);
    Click(tooMany, L"BOk");
    EXPECT_EQ(Leave(tooMany), kScreenUserMenu);
}

TEST_F(ProfileMenusTest, DeletingTheCurrentPlayerMakesTheFirstOneCurrent) {
    MakeProfiles({L"Ann", L"Bob"});
    CurrentUser.Name = L"Bob";
    CurrentUser.StepName = L"Step_010";
    Enter(kScreenUserMenu, list);
    Click(list, L"BDelete");
    EXPECT_EQ(Leave(list), kScreenUserDelete);
    // The name is checked before the delete window is entered: the list hands it over when its
    // button is clicked, not when the question is shown.
    EXPECT_EQ(remove.GetChild(L"Name")->GetText(), L"Bob");

    Enter(kScreenUserDelete, remove);
    Click(remove, L"BOk");
    EXPECT_EQ(Leave(remove), kScreenUserMenu);
    EXPECT_EQ(users.Count(), 1);
    // Deleting the current player clears the user record and leaves nobody current. The first
    // remaining profile takes over only when the list is shown again.
    EXPECT_EQ(CurrentUser.Name, L"");
    EXPECT_EQ(CurrentUser.StepName, L"") << "cleared for a new story";

    // Showing the list with no current player selects row 0 and makes it current at once, in
    // game.ini too, without a click on OK.
    Enter(kScreenUserMenu, list);
    EXPECT_EQ(Items(), std::vector<std::wstring>{L"Ann"});
    EXPECT_EQ(list.GetList()->GetSelect(), 0);
    EXPECT_EQ(CurrentUser.Name, L"Ann");
    EXPECT_EQ(IniPlayerName(), L"Ann");
}

TEST_F(ProfileMenusTest, DeleteQuestionCancelsWithButtonAndEsc) {
    MakeProfiles({L"Ann"});
    CurrentUser.Name = L"Ann";
    for (bool byKey : {false, true}) {
        Enter(kScreenUserMenu, list);
        input->PressKey(0x2E);  // Delete in the focused list runs the list's command
        // The list reacts to the key only while it has the focus, so the focus is set before the
        // frame that reads the held key.
        list.GetList()->SetFocus(1);
        Frame(list);
        input->ReleaseKey(0x2E);
        EXPECT_EQ(Leave(list), kScreenUserDelete);
        Enter(kScreenUserDelete, remove);
        if (byKey) {
            Key(remove, qmxcore::kVkEscape);
        } else {
            Click(remove, L"BCancel");
        }
        EXPECT_EQ(Leave(remove), kScreenUserMenu);
        EXPECT_EQ(users.Count(), 1);
        EXPECT_EQ(CurrentUser.Name, L"Ann");
    }
}

// With no profile left there is no player to go back to the main menu with, so cancelling must
// lead to the name entry just as OK does.
TEST_F(ProfileMenusTest, DeletingTheLastProfileLeadsOkAndCancelToTheEntry) {
    MakeProfiles({L"Ann"});
    CurrentUser.Name = L"Ann";
    Enter(kScreenUserMenu, list);
    Click(list, L"BDelete");
    Leave(list);
    Enter(kScreenUserDelete, remove);
    Click(remove, L"BOk");
    Leave(remove);
    for (const wchar_t* button : {L"BOk", L"BCancel"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(button));
        Enter(kScreenUserMenu, list);
        EXPECT_TRUE(Items().empty());
        Click(list, button);
        EXPECT_EQ(Leave(list), kScreenUserNameNoProfile);
        EXPECT_EQ(CurrentUser.Name, L"");
    }
}

TEST_F(ProfileMenusTest, InputDuringTheSlideInIsLost) {
    MakeProfiles({L"Ann"});
    CurrentUser.Name = L"Ann";
    // The states are set by hand because Enter would wait for the slide-in to finish, and the key
    // has to arrive while it is running.
    ScreenState = RequestedState = kScreenUserMenu;
    list.Show();
    Key(list, qmxcore::kVkEscape);
    EXPECT_TRUE(list.GetFrame().GetState() == CMenuFrame::kOpening);
    Settle(list);
    // The early key is dropped and not kept for later: after the slide-in no screen has been
    // requested, and only a new press closes the list.
    EXPECT_EQ(RequestedState, kScreenUserMenu);
    Key(list, qmxcore::kVkEscape);
    EXPECT_EQ(Leave(list), kScreenMainMenu);
}

TEST_F(ProfileMenusTest, DamagedProfileNoticeShowsTheNameAndCloses) {
    ScreenState = RequestedState = kScreenMainMenu;
    // The notice is given a file name and shows it without the extension, "Old Sailor" for "Old
    // Sailor.dat".
    damaged.Show(L"Old Sailor.dat");
    EXPECT_EQ(damaged.GetVisible(), 1);
    EXPECT_EQ(damaged.GetChild(L"Name")->GetText(), L"Old Sailor");
    Settle(damaged);
    Key(damaged, qmxcore::kVkEscape);
    EXPECT_FALSE(damaged.GetFrame().IsAnimating()) << "only its button closes it";
    Click(damaged, L"BOk");
    // The window is settled and not left through a screen change, because the notice lies over the
    // main menu and just hides itself.
    Settle(damaged);
    EXPECT_EQ(damaged.GetVisible(), 0);
    EXPECT_EQ(RequestedState, kScreenMainMenu) << "no screen change";
}

}  // namespace
