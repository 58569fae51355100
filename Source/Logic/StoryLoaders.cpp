// The story's data at start-up: the step list, the levels and regions, the mini-game
// windows, the cut-scenes and the personage dialogs; the lookups and the re-initialisation
// after a device change.
#include <algorithm>
#include <iterator>

#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "LoadingStep.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/ProfileFields.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

using qmxcore::ELogSeverity;

namespace {

// The step engine logs under the same source text, so the wording of a message, not its source,
// tells which of the two files wrote it.
constexpr const char* kStoryLoadersSource = "Source/Logic/Logic";
constexpr uint32_t kFormFlags = 3;
constexpr uint32_t kMiniGameOptions = 8;

// Through the game core's file system when there is one, as the scenes read theirs.
bool LoadStoryDocument(TiXmlDocument& document, const std::wstring& path) {
    // Without a game core or its file system, the overload that takes only the path does the
    // reading.
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    return files != nullptr ? qmxxml::LoadDocument(document, path, *files)
                            : qmxxml::LoadDocument(document, path);
}

// Empties a list before it is filled again. Objects that are not owned are left alive and only
// their pointers are dropped.
template <class T>
void DeleteAllLoaded(std::vector<T*>& list, bool owned) {
    if (owned) {
        for (T* item : list)
            delete item;
    }
    list.clear();
}

// Everything in which the level list and the region list differ, so that LoadScenes can serve
// both.
struct SSceneList {
    const wchar_t* file;    // the list
    const char* root;       // its root element
    const char* element;    // one scene
    // Must end in a backslash, since the file name is appended directly: "Data\Level\" and
    // "Back_1.xml" give "Data\Level\Back_1.xml".
    const wchar_t* folder;  // where the scene files are
    const wchar_t* noFile;
    const wchar_t* noRoot;
    // Unlike the two texts before it, this one is itself the format string, so it needs exactly
    // one %s for the file name.
    const wchar_t* failed;  // with the file name
};

const SSceneList kLevelList = {L"Data\\Level\\Levels.xml",
                               "Levels",
                               "Level",
                               L"Data\\Level\\",
                               L"No load file for info levels.",
                               L"No find teg levels.",
                               L"Load level %s"};
const SSceneList kRegionList = {L"Data\\Regions\\Regions.xml",
                                "Regions",
                                "Region",
                                L"Data\\Regions\\",
                                L"No load file for info regions.",
                                L"No find teg Regions.",
                                L"Load region %s"};

// The scenes of a list file, in file order, named by their file. A scene that fails to
// load is dropped and ends the loading.
template <class TScene>
bool LoadScenes(const SSceneList& list, std::vector<TScene*>& scenes,
                TScene* (*create)(const std::wstring&)) {
    TiXmlDocument document;
    if (!LoadStoryDocument(document, list.file)) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__, L"%s", list.noFile);
        return false;
    }
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, list.root);
    if (root == nullptr) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__, L"%s", list.noRoot);
        return false;
    }
    // A null third argument starts the walk, and passing the current element moves on to the next
    // one of that name.
    for (const TiXmlElement* element =
             qmxxml::IterateChildrenElementUpper(root, list.element, nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(root, list.element, element)) {
        // An entry without a file is passed over silently and does not end the loading.
        if (!qmxxml::HasAttribute(element, "Xml"))
            continue;
        const std::wstring file = qmxxml::GetAttributeText(element, "Xml");
        // The player's saved states of a scene are keyed by this name in a short profile
        // field: a longer name is saved cut and never found again.
        if (!FitsTextField(file, kShortFieldBytes))
            qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                                L"Scene file name %s is longer than the %d characters a "
                                L"profile keeps of it.",
                                file.c_str(), static_cast<int>(kShortFieldBytes / 2 - 1));
        // A null scene skips just this entry, whereas a failed Init below ends the whole load.
        TScene* scene = create(file);
        if (scene == nullptr)
            continue;
        // Zero means failure here, while the mini-game windows and forms report failure with a
        // negative number. Init gets the full path, but the scene's name is the bare file.
        if (scene->Init(list.folder + file) == 0) {
            qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__, list.failed,
                                file.c_str());
            // The scene is not in the list yet, so nothing else would free it. The scenes loaded
            // before it stay in the list.
            delete scene;
            return false;
        }
        // Set after Init, so it replaces any name given there; FindRegion compares against the
        // region's name.
        scene->SetName(file);
        scenes.push_back(scene);
        // A zero from LoadingStep stops the loading with the same false as an error. The scene was
        // pushed first, so the list already holds it and the next load can free it.
        if (LoadingStep() == 0)
            return false;
    }
    return true;
}

}  // namespace

// Fills Steps in file order. The position matters as much as the name: StartOneStep compares
// StepIndex with fixed numbers such as 3 and 6, so an element added or skipped near the start
// shifts where the story parts end.
bool CLogic::LoadSteps(const std::wstring& path) {
    // Cleared before reading, so after a failed load the list is empty and Begin refuses to start.
    Steps.clear();
    TiXmlDocument document;
    if (!LoadStoryDocument(document, path)) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"Load file xml %s info steps logic.", path.c_str());
        return false;
    }
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Steps");
    // A document without the root is not an error here: the load succeeds with no steps, and it is
    // Begin that later returns false.
    if (root == nullptr)
        return true;
    static const struct {
        const char* tag;
        int32_t type;
    } kTags[] = {
        {"Rolik", ST_Rolik}, {"Level", ST_Level}, {"Map", ST_Map}, {"MiniGame", ST_MiniGame}};
    // Walks all children instead of one tag at a time, because the order between steps of
    // different kinds is the order of the story.
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        const auto* tag = std::find_if(std::begin(kTags), std::end(kTags), [&](const auto& t) {
            return qmxcore::EqualNoCase(std::string_view(element->Value()),
                                        std::string_view(t.tag));
        });
        // NameStep is what the profile saves and what Begin searches for, so an element without it
        // is left out. If two steps share a name, Begin resumes at the first.
        if (tag == std::end(kTags) || !qmxxml::HasAttribute(element, "NameStep"))
            continue;
        SLogicStep step;
        step.Type = tag->type;
        step.NameStep = qmxxml::GetAttributeText(element, "NameStep");
        step.Name = qmxxml::GetAttributeText(element, "Name");
        // For a Level step this text selects the action: "InitEpisod" creates the episode and
        // "CalculateEpisod" starts it. Value then carries the name passed to that action.
        step.NameState = qmxxml::GetAttributeText(element, "NameState");
        step.Value = qmxxml::GetAttributeText(element, "Value");
        step.Value2 = qmxxml::GetAttributeText(element, "Value2");
        Steps.push_back(std::move(step));
    }
    return true;
}

bool CLogic::LoadLevels() {
    // The flag still describes the old contents at this point, so it may change only after they
    // are dealt with.
    DeleteAllLoaded(Levels, mOwnsLevels);
    // Set before loading, so that levels from a load that breaks off halfway also count as owned.
    mOwnsLevels = true;
    return LoadScenes(kLevelList, Levels, &CLogic::CreateLevel);
}

// Loads the form shared by the regions first and the regions after it; a failed form ends the call
// before the region list is touched.
bool CLogic::LoadRegions() {
    if (mOwnsRegionForm)
        delete RegionForm;
    RegionForm = new qmxgame::CGUIForm(mGameCore, nullptr);
    mOwnsRegionForm = true;
    if (RegionForm->Load(L"Data\\Regions\\FormRegion.xml", kFormFlags, 0) < 0) {
        // A region attached to a form that never loaded would have no frame and no cross.
        delete RegionForm;
        // With null here, a later call's delete does nothing and ReInit passes over the form.
        RegionForm = nullptr;
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"Load form for regions");
        return false;
    }
    DeleteAllLoaded(Regions, mOwnsRegions);
    mOwnsRegions = true;
    return LoadScenes(kRegionList, Regions, &CLogic::CreateRegion);
}

// Makes one window for each Game element that has a name. The first window that fails ends the
// loading, and the earlier ones stay in the list.
bool CLogic::LoadMiniGames() {
    DeleteAllLoaded(MiniGames, mOwnsMiniGames);
    mOwnsMiniGames = true;
    TiXmlDocument document;
    if (!LoadStoryDocument(document, L"Data\\MiniGame\\MiniGames.xml")) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"No load file for info mini games.");
        return false;
    }
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "MiniGame");
    if (root == nullptr) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"No find teg MiniGame.");
        return false;
    }
    for (const TiXmlElement* game = qmxxml::IterateChildrenElementUpper(root, "Game", nullptr);
         game != nullptr; game = qmxxml::IterateChildrenElementUpper(root, "Game", game)) {
        if (!qmxxml::HasAttribute(game, "Name"))
            continue;
        // The name only picks the element: the window keeps the engine's default name, so
        // no name of the data finds it.
        const std::wstring name = qmxxml::GetAttributeText(game, "Name");
        auto* window = new CBaseMiniGame(mGameCore);
        // Only a negative result is a failure; zero counts as success, the opposite of a scene's
        // Init.
        if (window->Init(kMiniGameOptions) < 0) {
            qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                                L"Init mini game %s", name.c_str());
            // Not yet in MiniGames, so it has to be freed here.
            delete window;
            return false;
        }
        MiniGames.push_back(window);
        if (LoadingStep() == 0)
            return false;
    }
    return true;
}

// Creates the cut-scene objects by name without loading them; StartRolikStep loads each one when
// its step comes. That step also keeps the object's pointer in Rolik and sometimes in LevelRolik,
// so reload only while neither is in use.
bool CLogic::LoadRoliki() {
    if (mOwnsRoliki) {
        for (auto& [name, rolik] : Roliki)
            delete rolik;
    }
    Roliki.clear();
    mOwnsRoliki = true;
    TiXmlDocument document;
    if (!LoadStoryDocument(document, L"Data\\Roliki\\Roliki.xml")) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"No load file for info roliki.");
        return false;
    }
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Roliki");
    if (root == nullptr) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"No find teg Roliki.");
        return false;
    }
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Rolik", nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(root, "Rolik", element)) {
        const std::wstring name = qmxxml::GetAttributeText(element, "Name");
        const std::wstring file = qmxxml::GetAttributeText(element, "File");
        // Both attributes are needed: the name is the key that a Rolik step's Value looks up, and
        // the file goes to the constructor.
        if (name.empty() || file.empty())
            continue;
        if (Roliki.count(name) != 0) {
            // The first keeps the name; a second object would never be reached.
            qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                                L"Rolik %s is listed twice; the first is kept.", name.c_str());
            continue;
        }
        auto* rolik = new CBaseRolik(mGameCore, name, file);
        rolik->SetName(name);
        // The check above guarantees that the name is new; otherwise emplace would insert nothing
        // and the object would be lost.
        Roliki.emplace(name, rolik);
    }
    // An empty list also succeeds, and LoadingStep is not called for cut-scenes.
    return true;
}

bool CLogic::LoadGamePanelDialogs() {
    if (mOwnsDialogs)
        delete GamePanelDialogs;
    GamePanelDialogs = new qmxgame::CDialogManager(mGameCore);
    mOwnsDialogs = true;
    // On failure the manager is kept, unlike the region form: it stays owned, ReInit still reaches
    // it and the next call deletes it.
    if (GamePanelDialogs->Load(L"Data\\Interface\\GPDialogs.xml", kFormFlags) < 0) {
        qmxcore::LogMessage(ELogSeverity::Error, kStoryLoadersSource, __LINE__,
                            L"No load dialog for gamepanel personages.");
        return false;
    }
    return true;
}

// Returns the first window whose name matches, ignoring case, or null. LoadMiniGames gives its
// windows no name of their own, so the order of loading decides between them.
CBaseMiniGame* CLogic::FindMiniGame(const std::wstring& name) const {
    for (CBaseMiniGame* window : MiniGames) {
        if (window != nullptr && qmxcore::EqualNoCase(window->GetName(), name))
            return window;
    }
    return nullptr;
}

// The null checks let this run before the loaders have filled anything. Regions are reached
// through their shared form, not one by one.
bool CLogic::ReInit() {
    if (GamePanelDialogs != nullptr)
        GamePanelDialogs->ReInit();
    for (CBaseLevel* level : Levels) {
        if (level != nullptr)
            level->ReInit();
    }
    // Cut-scenes only have their layout updated; they are not re-initialised like the levels.
    for (auto& [name, rolik] : Roliki) {
        if (rolik != nullptr)
            rolik->UpdateLayout();
    }
    if (RegionForm != nullptr)
        RegionForm->ReInit();
    // The results of the calls above are not examined, so the answer is true in every case.
    return true;
}
