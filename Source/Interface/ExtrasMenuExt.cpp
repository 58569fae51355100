/*
 * Runs the extras window, whose five pages show wallpapers, concept art, cut-scenes, music and
 * mini-games. The constructor registers the button commands, whose handlers call back through the
 * global ExtrasMenuExt and do nothing while it is null. LoadProperty binds the child controls and
 * reads the lists; after that mPage decides what the arrows and the one action button do. For
 * pages backed by files, UpdateItemPath turns the shown item into mItemPath, which SetSaveEtc then
 * copies or sets as wallpaper, so the path must be refreshed whenever the item or page changes. A
 * visible message window takes over Update, and a running cut-scene is updated and drawn after the
 * form itself.
 */
#include "Interface/ExtrasMenuExt.h"

#include <algorithm>
#include <cwchar>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/MenuWindowTools.h"
#include "Interface/WallpaperMenu.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Roliki/BaseRolik.h"
#include "StaticObjects.h"
#include "platform/FileCopy.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GUIProgressBar.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/PointObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxsound/SoundSystem.h"

CExtrasMenuExt* ExtrasMenuExt = nullptr;

namespace extras_menu {
namespace {

constexpr const char* kExtrasSource = "Source/Interface/ExtrasMenuExt";
constexpr const wchar_t* kExtrasSection = L"k_extras";
constexpr const wchar_t* kWallpaperFolder = L"DataLoc\\Wallpapers\\";
constexpr const wchar_t* kWallpaperPrefix = L"QHTAS_wallpaper_";
constexpr const wchar_t* kConceptFolder = L"DataLoc\\Concept\\";
constexpr const wchar_t* kConceptPrefix = L"QHTAS_Concept_";
constexpr const wchar_t* kMusicFolder = L"DataLoc\\Sounds\\Music\\";
constexpr const wchar_t* kMusicPrefix = L"Music_Track_";
// Load, LoadByName and UnLoad are given the same flags; keep them equal so that a cut-scene is
// released with what it was loaded with.
constexpr uint32_t kCutsceneFlags = 3;

const wchar_t* const kMenuAmbience[] = {L"AS_Wind_in_MM", L"AS_Noise_MM", L"AS_Tcepi_MM"};

// Ties a page to its texts and controls: title and action are text keys in kExtrasSection, button
// is the control that opens the page, and active is the one shown in its place while the page is
// open.
struct SPageText {
    int page;
    const wchar_t* title;
    const wchar_t* action;
    const wchar_t* button;
    const wchar_t* active;
};

// BindChildren fails the load if a button or active control named here is missing, and OpenPage
// ignores pages that were not bound from this table.
constexpr SPageText kPageTexts[] = {
    {CExtrasMenuExt::kWallpapers, L"t_extr_menu_ext_wallpapers", L"t_extr_menu_ext_set",
     L"ExtrMExt_BtWallpapers", L"ExtrMExt_BgBtActWallpapers"},
    {CExtrasMenuExt::kConcept, L"t_extr_menu_ext_concept", L"t_extr_menu_ext_save",
     L"ExtrMExt_BtConcept", L"ExtrMExt_BgBtActConcept"},
    {CExtrasMenuExt::kVideo, L"t_extr_menu_ext_cut_scene", L"t_extr_menu_ext_play",
     L"ExtrMExt_BtVideo", L"ExtrMExt_BgBtActVideo"},
    {CExtrasMenuExt::kMusic, L"t_extr_menu_ext_music", L"t_extr_menu_ext_save", L"ExtrMExt_BtMusic",
     L"ExtrMExt_BgBtActMusic"},
    {CExtrasMenuExt::kMinigames, L"t_extr_menu_ext_minigames", L"t_extr_menu_ext_play",
     L"ExtrMExt_BtMinigames", L"ExtrMExt_BgBtActMinigames"},
};

void LogExtrasError(int line, const wchar_t* format, const std::wstring& argument) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kExtrasSource, line, format,
                        argument.c_str());
}

// The page steps through the items its data names, up to the highest one listed: a
// thumbnail no cut-scene or mini-game stands behind would stay locked for ever.
int ListedCount(const std::map<int, std::wstring>& names, int slots) {
    // With names for 1, 2 and 5 and 8 slots the result is 5; an entry numbered 9 would be ignored.
    // Numbers 3 and 4 are still stepped onto and show as locked, since ShownName finds nothing for
    // them. The floor of 1 keeps a valid item when the list is empty.
    int count = 0;
    for (const auto& [number, name] : names)
        if (number >= 1 && number <= slots && !name.empty())
            count = std::max(count, number);
    return std::max(count, 1);
}

// A window made but never loaded (a test's main menu) still opens and closes.
void ShowControl(qmxgame::CGUIBaseObject* control, bool show) {
    if (control != nullptr)
        control->SetVisible(show ? 1 : 0);
}

void SetControlText(qmxgame::CGUIBaseObject* control, const std::wstring& text) {
    if (control != nullptr)
        control->SetText(text);
}

// The format must take a wide string and then an int, in that order, because prefix and number are
// passed on unchecked.
std::wstring FormatItemName(const wchar_t* format, const wchar_t* prefix, int number) {
    wchar_t name[128];
    std::swprintf(name, sizeof(name) / sizeof(name[0]), format, prefix, number);
    return name;
}

// Both separators are accepted, since game paths are written with backslashes and paths on disk
// with slashes. A path with neither is returned whole.
std::wstring ExtrasFileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void OnCloseWindow() {
    if (ExtrasMenuExt)
        ExtrasMenuExt->CloseWindow();
}
// A menu command handler takes no argument, so the page number is built into a separate function
// for each page.
template <int Page>
void OnOpenPage() {
    if (ExtrasMenuExt)
        ExtrasMenuExt->OpenPage(Page);
}
void OnNextImg() {
    if (ExtrasMenuExt)
        ExtrasMenuExt->StepShownItem(true);
}
void OnPrevImg() {
    if (ExtrasMenuExt)
        ExtrasMenuExt->StepShownItem(false);
}
void OnSetSaveEtc() {
    if (ExtrasMenuExt)
        ExtrasMenuExt->SetSaveEtc();
}
void OnPlayTrack(qmxgame::CGUIBaseObject* row) {
    if (ExtrasMenuExt)
        ExtrasMenuExt->PlayTrackOfRow(row);
}
void OnStopTrack(qmxgame::CGUIBaseObject* row) {
    if (ExtrasMenuExt)
        ExtrasMenuExt->StopTrackOfRow(row);
}

}  // namespace
}  // namespace extras_menu

CExtrasMenuExt::CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {
    using namespace extras_menu;
    AddMenuCommand(gameCore, L"ExtrMExt_CloseWindow", OnCloseWindow);
    AddMenuCommand(gameCore, L"ExtrMExt_OpenWallpapers", OnOpenPage<kWallpapers>);
    AddMenuCommand(gameCore, L"ExtrMExt_OpenConcept", OnOpenPage<kConcept>);
    AddMenuCommand(gameCore, L"ExtrMExt_OpenVideo", OnOpenPage<kVideo>);
    AddMenuCommand(gameCore, L"ExtrMExt_OpenMusic", OnOpenPage<kMusic>);
    AddMenuCommand(gameCore, L"ExtrMExt_OpenMinigames", OnOpenPage<kMinigames>);
    AddMenuCommand(gameCore, L"ExtrMExt_NextImg", OnNextImg);
    AddMenuCommand(gameCore, L"ExtrMExt_PrevImg", OnPrevImg);
    AddMenuCommand(gameCore, L"ExtrMExt_SetSaveEtc", OnSetSaveEtc);
    // These two are added directly rather than through AddMenuCommand because their handlers take
    // the control that gave the command, which tells PlayTrackOfRow and StopTrackOfRow which row
    // was meant.
    if (qmxgame::CScriptFunctions* commands = gameCore ? gameCore->GetScriptFunctions() : nullptr) {
        commands->AddCommand(L"ExtrMExt_PlayTrack", OnPlayTrack);
        commands->AddCommand(L"ExtrMExt_StopTrack", OnStopTrack);
    }
    // Closed until opened: the main menu gives its input to it while it shows.
    SetVisible(0);
}

CExtrasMenuExt::~CExtrasMenuExt() {
    ReleaseMusicRows();
}

// Looks up a child the window cannot do without. The missing name is logged here, so callers only
// test for null and give up the load.
qmxgame::CGUIBaseObject* CExtrasMenuExt::NeedChild(const std::wstring& name) {
    qmxgame::CGUIBaseObject* child = GetChild(name);
    if (child == nullptr)
        extras_menu::LogExtrasError(__LINE__, L"No child %s in ExtrasMenuExt.", name);
    return child;
}

// Slot 0 stays null so that an index is the item number itself: a count of 3 makes four slots,
// with controls in 1 to 3. The controls are hidden as they are found, and the first missing one
// ends the binding with false.
bool CExtrasMenuExt::BindThumbnails(std::vector<qmxgame::CGUIBaseObject*>& out,
                                    const wchar_t* format, int count) {
    out.assign(size_t(count) + 1, nullptr);
    for (int i = 1; i <= count; ++i) {
        wchar_t name[64];
        std::swprintf(name, 64, format, i);
        out[size_t(i)] = NeedChild(name);
        if (out[size_t(i)] == nullptr)
            return false;
        out[size_t(i)]->SetVisible(0);
    }
    return true;
}

bool CExtrasMenuExt::BindChildren() {
    mTitle = NeedChild(L"ExtrMExt_LTitle");
    mBtMenu = NeedChild(L"ExtrMExt_BtMenu");
    mBtSetSaveEtc = NeedChild(L"ExtrMExt_BtSetSaveEtc");
    mPageSubstrate = NeedChild(L"ExtrMExt_BgSubstratePage");
    mPageLabel = NeedChild(L"ExtrMExt_LPage");
    mLock = NeedChild(L"ExtrMExt_BgLock");
    // Tested after the whole group is looked up, so that one load logs each missing control of the
    // six and not just the first.
    if (!mTitle || !mBtMenu || !mBtSetSaveEtc || !mPageSubstrate || !mPageLabel || !mLock)
        return false;
    mPageControls.clear();
    for (const extras_menu::SPageText& page : extras_menu::kPageTexts) {
        SPageControls controls{NeedChild(page.button), NeedChild(page.active)};
        if (!controls.button || !controls.active)
            return false;
        controls.active->SetVisible(0);
        mPageControls[page.page] = controls;
    }
    // SwitchPage restores the controls in mCurrent when a page is left, so it has to name a real
    // pair before the first page change.
    mCurrent = mPageControls[kWallpapers];
    mLock->SetVisible(0);
    return BindThumbnails(mWallpapers, L"ExtrMExt_BgWallpaper%i", kWallpaperCount) &&
           BindThumbnails(mConcept, L"ExtrMExt_BgConcept%i", kConceptCount) &&
           BindThumbnails(mVideos, L"ExtrMExt_BgVideo%i", kVideoCount) &&
           BindThumbnails(mMinigames, L"ExtrMExt_BgMinigame%i", kMinigameCount);
}

// May run again on the same window, so the music rows, track pointers and cut-scene of an earlier
// load are dropped before the base form loads. A negative result means failure, whether from the
// form, a missing child, a missing Component or the music.
int CExtrasMenuExt::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                                 int extra) {
    ReleaseMusicRows();
    mCurrentTrack = mPreviousTrack = nullptr;
    mCutscene = nullptr;
    mCutscenePlaying = 0;
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    if (result < 0)
        return result;
    if (!BindChildren())
        return -1;
    SExtrasComponent component;
    // A title without a text would show an empty row.
    FTitleKnown titleKnown;
    // Without a text manager the function stays empty, and ReadExtrasComponent then accepts titles
    // unchecked instead of refusing them for want of a text.
    if (GetTextManager() != nullptr)
        titleKnown = [this](const std::wstring& key) {
            return !LookUpText(extras_menu::kExtrasSection, key).empty();
        };
    if (!ReadExtrasComponent(element, component, titleKnown)) {
        extras_menu::LogExtrasError(__LINE__, L"No %s in ExtrasMenuExt.", L"Component");
        return -1;
    }
    mCutsceneNames = component.Cutscenes;
    mMinigameNames = component.Minigames;
    // The counts can be lower than the number of thumbnail slots, so stepping uses them and not
    // the size of the thumbnail lists.
    mVideoCount = extras_menu::ListedCount(mCutsceneNames, kVideoCount);
    mMinigameCount = extras_menu::ListedCount(mMinigameNames, kMinigameCount);
    mPageTitles.clear();
    mActionCaptions.clear();
    for (const extras_menu::SPageText& page : extras_menu::kPageTexts) {
        // Looked up once per load; changing pages only reads these maps.
        mPageTitles[page.page] = LookUpText(extras_menu::kExtrasSection, page.title);
        mActionCaptions[page.page] = LookUpText(extras_menu::kExtrasSection, page.action);
    }
    if (!LoadMusic(component, flags))
        return -1;
    SetVisible(0);
    return result;
}

int CExtrasMenuExt::GetItemCount(int page) const {
    switch (page) {
        case kWallpapers:
            return kWallpaperCount;
        case kConcept:
            return kConceptCount;
        case kVideo:
            return mVideoCount;
        case kMinigames:
            return mMinigameCount;
        case kMusic:
            return mTrackCount;
        default:
            return 0;
    }
}

// Item numbers start at 1. Music gives 0 while no track is selected, and so does an unknown page.
int CExtrasMenuExt::GetShownItem(int page) const {
    switch (page) {
        case kWallpapers:
            return mShownWallpaper;
        case kConcept:
            return mShownConcept;
        case kVideo:
            return mShownVideo;
        case kMinigames:
            return mShownMinigame;
        case kMusic:
            return mSelectedTrack;
        default:
            return 0;
    }
}

// The counterpart of StopMenuSounds, which silences the menu for a cut-scene: each way out of
// PlayCutscene after that stop, and EndCutscene too, must come back here or the menu stays silent.
void CExtrasMenuExt::PlayMenuSounds() {
    qmxgame::CGameCore* core = GetGameCore();
    qmxsound::CSoundSystem* sound = core ? core->GetSoundSystem() : nullptr;
    if (sound == nullptr)
        return;
    for (const wchar_t* name : extras_menu::kMenuAmbience)
        sound->Play(name, 1.0f, 0);
    sound->Play(L"MainMenu", 0.0f, 0);
}

void CExtrasMenuExt::StopMenuSounds() {
    qmxgame::CGameCore* core = GetGameCore();
    qmxsound::CSoundSystem* sound = core ? core->GetSoundSystem() : nullptr;
    if (sound == nullptr)
        return;
    for (const wchar_t* name : extras_menu::kMenuAmbience)
        sound->Stop(name, 1.0f);
    sound->Stop(L"MainMenu", 1.0f);
}

// Brings back the state with no page open; the caller then swaps the button for the active control
// of the page it opens.
void CExtrasMenuExt::ShowPageButtons(bool show) {
    for (auto& [page, controls] : mPageControls) {
        extras_menu::ShowControl(controls.button, show);
        extras_menu::ShowControl(controls.active, false);
    }
}

// Acts on the item the page shows at this moment, so hide before changing the number and show
// after. Music has no thumbnails and falls to the default. On a window that was never loaded the
// lists are empty, and pick returns null, which ShowControl passes over.
void CExtrasMenuExt::ShowThumbnail(int page, bool show) {
    auto pick = [](std::vector<qmxgame::CGUIBaseObject*>& list, int index) {
        return index > 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
    };
    switch (page) {
        case kWallpapers:
            extras_menu::ShowControl(pick(mWallpapers, mShownWallpaper), show);
            break;
        case kConcept:
            extras_menu::ShowControl(pick(mConcept, mShownConcept), show);
            break;
        case kVideo:
            extras_menu::ShowControl(pick(mVideos, mShownVideo), show);
            break;
        case kMinigames:
            extras_menu::ShowControl(pick(mMinigames, mShownMinigame), show);
            break;
        default:
            break;
    }
}

// Any page but kVideo is answered from the mini-games, so call it for those two pages only. The
// reference points into the name map or to a static empty string, and the next LoadProperty
// replaces those maps.
const std::wstring& CExtrasMenuExt::ShownName(int page) const {
    static const std::wstring kNone;
    const std::map<int, std::wstring>& names = page == kVideo ? mCutsceneNames : mMinigameNames;
    const auto found = names.find(page == kVideo ? mShownVideo : mShownMinigame);
    return found == names.end() ? kNone : found->second;
}

// An item counts as unlocked only when the data names it and CurrentUser has it. Wallpapers,
// concept art and music are never locked.
bool CExtrasMenuExt::IsShownItemLocked() const {
    if (mPage == kVideo) {
        const std::wstring& name = ShownName(kVideo);
        return name.empty() || !CurrentUser.HasRolik(name);
    }
    if (mPage == kMinigames) {
        const std::wstring& name = ShownName(kMinigames);
        return name.empty() || !CurrentUser.HasMiniGame(name);
    }
    return false;
}

// Reads mPage and the shown number, so it has to follow any change of either.
void CExtrasMenuExt::UpdateLock() {
    const bool locked = IsShownItemLocked();
    extras_menu::ShowControl(mLock, locked);
    // A locked entry's action does nothing: its button says so as every disabled button does.
    if (mBtSetSaveEtc != nullptr)
        mBtSetSaveEtc->SetEnable(locked ? 0 : 1);
}

void CExtrasMenuExt::Show(int /*unused*/) {
    mPage = kWallpapers;
    ShowPageButtons(true);
    extras_menu::SetControlText(mBtMenu,
                                LookUpText(extras_menu::kExtrasSection, L"t_extr_menu_ext_menu"));
    // Hidden while the old numbers still stand. After the reset to 1 below, ShowThumbnail would no
    // longer find the picture left from the last visit, and it would stay on screen.
    for (int page : {kWallpapers, kConcept, kVideo, kMinigames})
        ShowThumbnail(page, false);
    // On a window never loaded this adds an empty pair to the map, whose null controls the helpers
    // skip.
    mCurrent = mPageControls[kWallpapers];
    extras_menu::ShowControl(mCurrent.button, false);
    extras_menu::ShowControl(mCurrent.active, true);
    extras_menu::SetControlText(mTitle, mPageTitles[kWallpapers]);
    extras_menu::SetControlText(mBtSetSaveEtc, mActionCaptions[kWallpapers]);
    extras_menu::ShowControl(mPageSubstrate, true);
    extras_menu::ShowControl(mPageLabel, true);
    mShownWallpaper = mShownConcept = mShownVideo = mShownMinigame = 1;
    ShowThumbnail(kWallpapers, true);
    UpdateLock();
    ClearMusicState();
    // Builds the path from mPage and mShownWallpaper, so both are set above it.
    UpdateItemPath();
    SetPageLabel(1, kWallpaperCount);
    CurrentUser.ExtrasOpen = true;
    SetVisible(1);
}

// Differs from CloseWindow, which serves the window's own close command: this one clears the state
// through ClearState and plays a closing sound, while CloseWindow restarts the menu sounds and
// stops the track. Both clear ExtrasOpen and the visibility.
void CExtrasMenuExt::Hide() {
    ClearState();
    qmxgame::CGameCore* core = GetGameCore();
    if (core != nullptr && core->GetSoundSystem() != nullptr)
        core->GetSoundSystem()->Play(L"I_Zakrytie_okna", 0.0f, 1);
    CurrentUser.ExtrasOpen = false;
    SetVisible(0);
}

void CExtrasMenuExt::CloseWindow() {
    PlayMenuSounds();
    StopCurrentTrack();
    CurrentUser.ExtrasOpen = false;
    SetVisible(0);
}

// The leaving half of a page change. It expects mCurrent to hold the old page's controls still and
// puts its button back; OpenPage then points mCurrent at the new page.
void CExtrasMenuExt::SwitchPage(int page) {
    for (int shown : {kWallpapers, kConcept, kVideo, kMinigames})
        ShowThumbnail(shown, false);
    extras_menu::SetControlText(mPageLabel, L"");
    PlayMenuSounds();
    StopCurrentTrack();
    mPage = page;
    extras_menu::ShowControl(mCurrent.button, true);
    extras_menu::ShowControl(mCurrent.active, false);
    extras_menu::SetControlText(mTitle, mPageTitles[page]);
    extras_menu::SetControlText(mBtSetSaveEtc, mActionCaptions[page]);
}

// Also called for the page already open, which simply closes and opens it again. The shown number
// is kept per page, so coming back returns to the item left there. Before a load the control map
// has no pages, and the call does nothing.
void CExtrasMenuExt::OpenPage(int page) {
    if (mPageControls.count(page) == 0)
        return;
    SwitchPage(page);
    mCurrent = mPageControls[page];
    extras_menu::ShowControl(mCurrent.button, false);
    extras_menu::ShowControl(mCurrent.active, true);
    // The video and mini-game pages do not refresh mItemPath, because their action starts
    // something by name and does not read a file from that path.
    switch (page) {
        case kWallpapers:
            ShowThumbnail(page, true);
            SetPageLabel(mShownWallpaper, kWallpaperCount);
            UpdateItemPath();
            UpdateLock();
            break;
        case kConcept:
            ShowThumbnail(page, true);
            SetPageLabel(mShownConcept, kConceptCount);
            UpdateItemPath();
            UpdateLock();
            break;
        case kVideo:
            ShowThumbnail(page, true);
            SetPageLabel(mShownVideo, mVideoCount);
            UpdateLock();
            break;
        case kMusic:
            // The counter and the action name a track from the start: the first one until
            // another is played.
            if (mSelectedTrack < 1 && mTrackCount > 0)
                mSelectedTrack = mTracks.begin()->first;
            if (mSelectedTrack > 0)
                SetPageLabel(mSelectedTrack, mTrackCount);
            else
                extras_menu::SetControlText(mPageLabel, L"");
            BuildMusicRows();
            // Has to come after a track is chosen above, since the file name is built from
            // mSelectedTrack; with no track the path ends up empty.
            UpdateItemPath();
            UpdateLock();
            break;
        case kMinigames:
            ShowThumbnail(page, true);
            SetPageLabel(mShownMinigame, mMinigameCount);
            UpdateLock();
            break;
        default:
            break;
    }
}

// Steps round in a ring: with a count of 5, forward from 5 gives 1 and back from 1 gives 5. The
// old thumbnail is hidden before the index moves, and the lock is renewed last because it depends
// on the new item.
void CExtrasMenuExt::StepItem(std::vector<qmxgame::CGUIBaseObject*>& thumbnails, int count,
                              int& index, bool forward) {
    if (index > 0 && size_t(index) < thumbnails.size())
        extras_menu::ShowControl(thumbnails[size_t(index)], false);
    if (forward)
        index = index >= count ? 1 : index + 1;
    else
        index = index <= 1 ? count : index - 1;
    SetPageLabel(index, count);
    if (size_t(index) < thumbnails.size())
        extras_menu::ShowControl(thumbnails[size_t(index)], true);
    UpdateLock();
}

void CExtrasMenuExt::StepShownItem(bool forward) {
    switch (mPage) {
        case kWallpapers:
            StepItem(mWallpapers, kWallpaperCount, mShownWallpaper, forward);
            UpdateItemPath();
            break;
        case kConcept:
            StepItem(mConcept, kConceptCount, mShownConcept, forward);
            UpdateItemPath();
            break;
        case kVideo:
            StepItem(mVideos, mVideoCount, mShownVideo, forward);
            break;
        case kMinigames:
            StepItem(mMinigames, mMinigameCount, mShownMinigame, forward);
            break;
        case kMusic: {
            // No wrapping is done here: back from track 1 asks for 0, and forward from the last
            // asks for one past it, so SelectTrack has to deal with numbers outside the list.
            int number = mSelectedTrack + (forward ? 1 : -1);
            SelectTrack(number);
            break;
        }
        default:
            break;
    }
}

// Two ints of up to 11 characters, the slash and the terminator take 24, so 32 is enough for any
// pair.
void CExtrasMenuExt::SetPageLabel(int index, int count) {
    wchar_t label[32];
    std::swprintf(label, 32, L"%i/%i", index, count);
    extras_menu::SetControlText(mPageLabel, label);
}

// Leaves mItemPath either as the full path of a file that was found or empty, and empty makes both
// ExportItemFile and ApplyWallpaper fail at once.
void CExtrasMenuExt::UpdateItemPath() {
    std::wstring gamePath;
    if (mPage == kWallpapers) {
        // Only a screen wider than 4:3 takes the 16:10 picture; a 4:3 or 5:4 one gets the
        // picture made for it.
        const bool wide =
            DesktopHeight > 0 && int64_t(DesktopWidth) * 3 > int64_t(DesktopHeight) * 4;
        // For 1920x1080 the test above compares 5760 with 4320 and picks the 1280x800 picture;
        // 1280x1024 gives 3840 against 4096, and 1024x768 gives a tie, so both take the 1024x768
        // one. An unknown height of 0 does too. The 0 before the number is part of the pattern:
        // item 3 becomes QHTAS_wallpaper_03.
        gamePath =
            std::wstring(extras_menu::kWallpaperFolder) +
            extras_menu::FormatItemName(wide ? L"%ls0%i_1280x800.jpg" : L"%ls0%i_1024x768.jpg",
                                        extras_menu::kWallpaperPrefix, mShownWallpaper);
    } else if (mPage == kConcept) {
        gamePath =
            std::wstring(extras_menu::kConceptFolder) +
            extras_menu::FormatItemName(L"%ls%i.jpg", extras_menu::kConceptPrefix, mShownConcept);
    } else if (mPage == kMusic && mSelectedTrack > 0) {
        // The file goes by the track's number, not its MTrackLoadName: track 2 is
        // Music_Track_2.ogg.
        gamePath =
            std::wstring(extras_menu::kMusicFolder) +
            extras_menu::FormatItemName(L"%ls%i.ogg", extras_menu::kMusicPrefix, mSelectedTrack);
    }
    mItemPath.clear();
    if (gamePath.empty())
        return;
    // Where the file system found the data (beside the program or in the current folder),
    // not the current folder as such; a file that is nowhere leaves no path.
    qmxgame::CGameCore* core = GetGameCore();
    qmxfile::CFileSystem* files = core ? core->GetFileSystem() : nullptr;
    std::wstring found =
        files ? files->FindOnDisk(gamePath) : platform::ResolveExistingPath(gamePath);
    if (found.empty()) {
        extras_menu::LogExtrasError(__LINE__, L"No extras file %s", gamePath);
        return;
    }
    // A relative result is made absolute, so the path stays good for the desktop, which does not
    // share this program's current folder.
    if (found[0] != L'/')
        found = platform::GetCurrentFolder() + L"/" + found;
    mItemPath = found;
}

// Copies the shown file into the documents folder under its own name and tells whether a file of
// that name is there afterwards.
bool CExtrasMenuExt::ExportItemFile() {
    if (mItemPath.empty())
        return false;
    const std::wstring documents = platform::GetDocumentsFolder();
    if (!documents.empty() && !platform::FolderExists(documents)) {
        // A fresh home has none yet: made there, as the desktop itself would.
        if (platform::CreateFolderInHome(documents))
            qmxcore::LogMessage(qmxcore::ELogSeverity::Info, extras_menu::kExtrasSource, __LINE__,
                                L"Created the documents folder %s", documents.c_str());
    }
    // Asked again because making the folder may have failed; this also catches a documents folder
    // that is not known at all.
    if (documents.empty() || !platform::FolderExists(documents)) {
        extras_menu::LogExtrasError(__LINE__, L"No documents folder %s", documents);
        return false;
    }
    // Only the file name is kept: a source ending in /Concept/QHTAS_Concept_4.jpg is saved as
    // QHTAS_Concept_4.jpg directly in the documents folder.
    const std::wstring target = documents + L"/" + extras_menu::ExtrasFileNameOf(mItemPath);
    const platform::ECopyResult copied = platform::CopyFileNoOverwrite(mItemPath, target);
    // A file of that name already there counts: the player has the picture.
    const bool there = copied != platform::ECopyResult::Failed && platform::FileExists(target);
    if (!there)
        extras_menu::LogExtrasError(__LINE__, L"Copy extras file to %s", target);
    return there;
}

bool CExtrasMenuExt::ApplyWallpaper() {
    if (mItemPath.empty())
        return false;
    return SetDesktopWallpaper(mItemPath, 0, 1) > 0;
}

void CExtrasMenuExt::ShowMessage(const wchar_t* titleKey, const wchar_t* textKey) {
    if (GameMsgWnd != nullptr)
        GameMsgWnd->ShowDefault(titleKey, textKey);
}

// The track flag changes only the wording, so that music and pictures get their own message for
// the same outcome.
void CExtrasMenuExt::ShowSaveResult(bool saved, bool track) {
    if (saved)
        ShowMessage(L"t_gmsgwnd_title_confirm", track ? L"t_gmsgwnd_msg_track_save_in_mdoc_suc"
                                                      : L"t_gmsgwnd_msg_save_in_mdoc_suc");
    else
        ShowMessage(L"t_gmsgwnd_title_failed",
                    track ? L"t_gmsgwnd_msg_track_save_failed" : L"t_gmsgwnd_msg_save_failed");
}

void CExtrasMenuExt::SetSaveEtc() {
    switch (mPage) {
        case kWallpapers: {
            // Both steps run whatever the other gives, so the picture can still be saved when the
            // desktop refuses it. The message then follows the pair: both done confirms the
            // wallpaper, set but not saved says so, and not set reports the save alone.
            const bool set = ApplyWallpaper();
            const bool saved = ExportItemFile();
            if (set && saved)
                ShowMessage(L"t_gmsgwnd_title_confirm", L"t_gmsgwnd_msg_wallpaper_on_desctop");
            else if (set)
                ShowMessage(L"t_gmsgwnd_title_failed", L"t_gmsgwnd_msg_wallpaper_not_saved");
            else
                ShowSaveResult(saved, false);
            break;
        }
        case kConcept:
            ShowSaveResult(ExportItemFile(), false);
            break;
        case kMusic:
            ShowSaveResult(ExportItemFile(), true);
            break;
        case kVideo:
            // Checked here as well as on the button, so the command itself refuses a locked item.
            if (!IsShownItemLocked())
                PlayCutscene();
            break;
        case kMinigames:
            if (!IsShownItemLocked())
                ReplayMiniGame();
            break;
        default:
            break;
    }
}

// Once the menu sounds are stopped, each failure undoes what was done so far: the two rolik
// settings go back, a loaded rolik is unloaded, and the sounds start again. A step added in
// between needs the same undoing.
void CExtrasMenuExt::PlayCutscene() {
    const std::wstring& name = ShownName(kVideo);
    const auto found = Roliki.find(name);
    // Leaves before the menu sounds are touched, so an unknown name changes nothing.
    if (found == Roliki.end() || found->second == nullptr)
        return;
    CBaseRolik* rolik = found->second;
    StopMenuSounds();
    rolik->KeepMusic = 1;
    rolik->VolumeAmbienBack = 1.0f;
    if (rolik->IsLoaded()) {
        rolik->Load(extras_menu::kCutsceneFlags);
    } else if (rolik->LoadByName(extras_menu::kCutsceneFlags) < 0) {
        extras_menu::LogExtrasError(__LINE__, L"Load rolik %s", name);
        rolik->KeepMusic = 0;
        rolik->VolumeAmbienBack = 0.0f;
        PlayMenuSounds();
        return;
    }
    if (rolik->Start() < 0) {
        extras_menu::LogExtrasError(__LINE__, L"Start rolik %s", name);
        rolik->KeepMusic = 0;
        rolik->VolumeAmbienBack = 0.0f;
        rolik->UnLoad(extras_menu::kCutsceneFlags);
        PlayMenuSounds();
        return;
    }
    // Set only after a successful start, so Update and Render never handle a cut-scene that failed
    // on the way.
    mCutscene = rolik;
    mCutscenePlaying = 1;
}

// Reached from Update when the cut-scene finishes or Escape is down. The rolik is reset and
// unloaded while mCutscene still points to it, and the pointer is dropped afterwards; the rolik
// itself stays in Roliki and can be played again.
void CExtrasMenuExt::EndCutscene() {
    if (mCutscene != nullptr) {
        mCutscene->KeepMusic = 0;
        mCutscene->VolumeAmbienBack = 0.0f;
        mCutscene->UnLoad(extras_menu::kCutsceneFlags);
    }
    mCutscenePlaying = 0;
    mCutscene = nullptr;
    PlayMenuSounds();
}

void CExtrasMenuExt::ReplayMiniGame() {
    // Copied before StepName and ReplayMiniGame are changed below; taken later, the backup would
    // hold the replay's values instead of the player's own.
    CurrentUserBackup = CurrentUser;
    RequestedState = kScreenGame;
    CurrentUser.StepName = L"Step_007";
    CurrentUser.ReplayMiniGame = ShownName(kMinigames);
    SetVisible(0);
}

int CExtrasMenuExt::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (!GetVisible())
        return 0;
    // While the message window shows, it alone is updated: buttons, cut-scene and music of this
    // window wait until it closes.
    if (GameMsgWnd != nullptr && GameMsgWnd->GetVisible())
        return GameMsgWnd->Update(dt, cursor);
    // The two template calls bracket the base call here and in Render, and must stay paired. The
    // form works with the templates hidden, while the music rows are handled apart, by UpdateMusic
    // and by the loop in Render.
    ShowMusicTemplates(false);
    CGUIForm::Update(dt, cursor);
    ShowMusicTemplates(true);
    if (mCutscenePlaying != 0 && mCutscene != nullptr) {
        mCutscene->Update(dt, cursor);
        qmxgame::CGameCore* core = GetGameCore();
        const qmxcore::CInputSystem* input = core ? core->GetInputSystem() : nullptr;
        const bool esc = input != nullptr && input->IsVKey(qmxcore::kVkEscape, qmxcore::kInputDown);
        // Until the end or Escape the cut-scene holds the window, and the return keeps the music
        // page from being updated under it.
        if (!mCutscene->IsFinished() && !esc)
            return 0;
        EndCutscene();
        return 0;
    }
    // The window was visible on entry; it is asked again because a command run during the form's
    // update may have closed it.
    if (mPage == kMusic && GetVisible())
        UpdateMusic(dt, cursor);
    return 0;
}

int CExtrasMenuExt::Render() {
    if (!GetVisible())
        return 0;
    ShowMusicTemplates(false);
    CGUIForm::Render();
    ShowMusicTemplates(true);
    // Drawn after the form and so over it. A cut-scene takes the place of the music rows, which
    // are not children the form would draw itself.
    if (mCutscenePlaying != 0 && mCutscene != nullptr) {
        mCutscene->Render();
    } else if (mPage == kMusic) {
        for (const auto& row : mRows)
            row->Render();
    }
    // Last, so that the message lies over the page and over a cut-scene.
    if (GameMsgWnd != nullptr && GameMsgWnd->GetVisible())
        GameMsgWnd->Render();
    return 0;
}
