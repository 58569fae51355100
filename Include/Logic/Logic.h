#pragma once
// The quest driver. It loads the quest's action files (logic.xml names the episodes, each
// read from its binary cache or its XML files into an SEpisodData, the episode's start
// state), the story's step list and scenes, and plays the story step by step.
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Logic/EpisodData.h"
#include "Logic/KeywordCodes.h"
#include "Logic/PredmetInfo.h"
#include "Logic/SLogicStep.h"
#include "Player/ActionMap.h"
#include "qmxcore/BinaryStream.h"

class TiXmlElement;
class CBaseEpisod;
class CBaseLevel;
class CBaseRegion;
class CBaseMiniGame;
class CBaseRolik;
namespace qmxgame {
class CMouseCursor;
class CStaticObject3D;
}  // namespace qmxgame

// Per episode file, the names of the episode's own actions read from it.
using TFileActionNames = std::map<std::wstring, std::vector<std::wstring>>;

class CLogic {
public:
    // Included episode files nest at most this deep; deeper ones are refused with an error.
    static constexpr int kMaxIncludeDepth = 16;

    CLogic();
    ~CLogic();
    CLogic(const CLogic&) = delete;
    CLogic& operator=(const CLogic&) = delete;

    // Keyword codes of the action files; kNoKeyword for an unknown word.
    static int32_t GetActionVerb(const wchar_t* word) { return CKeywordCodes::GetActionVerb(word); }
    static int32_t GetActionType(const wchar_t* word) { return CKeywordCodes::GetActionType(word); }
    static int32_t GetConditionVerb(const wchar_t* word) {
        return CKeywordCodes::GetConditionVerb(word);
    }
    static int32_t GetConditionType(const wchar_t* word) {
        return CKeywordCodes::GetConditionType(word);
    }

    // Reads logic.xml and every episode it names. False when the document cannot be read
    // or the loading screen asked to stop.
    bool LoadLogic(const std::wstring& path);
    bool LoadEpisodes(const TiXmlElement* logic);
    // The cache body, after its header; false at the first item that cannot be read.
    bool LoadEpisodDat(qmxcore::CBinaryReader* file, SEpisodData* episod);
    // Reads the episode's XML as a main file; keeps the record in EpisodData when it has
    // at least one back and its name is new. True when the record was kept.
    bool LoadEpisodFromXml(const std::wstring& file, std::unique_ptr<SEpisodData> episod);
    // One episode file, main or included, relative to "DataLoc\Episodes\".
    bool LoadEpisodXml(const std::wstring& file, SEpisodData* episod, bool mainFile);
    void ClearEpisodData();
    // Appends the episode's back names, in key order; nothing for an unknown episode.
    void GetEpisodBackNames(const std::wstring& name, std::vector<std::wstring>& names) const;
    const SEpisodData* FindEpisodData(const std::wstring& name) const;

    // An element's Actions list into an action map. With fileActions, the name of every
    // action stored also goes onto the list kept under the file name.
    void LoadSadanieActions(const TiXmlElement* element, TActionMap& actions,
                            const std::wstring& file, bool clear,
                            TFileActionNames* fileActions = nullptr);
    // A global action block of the cache into the episode's own actions and file lists.
    bool LoadActionsDat(qmxcore::CBinaryReader* file, TActionMap& actions,
                        TFileActionNames& fileActions);

    // Episode name -> start state; names compared exactly.
    std::map<std::wstring, std::unique_ptr<SEpisodData>> EpisodData;

    // Item descriptions (LogicPredmets.cpp). False when the document cannot be read or the
    // loading screen asked to stop; an item whose model fails is logged and left out.
    bool LoadPredmets(const std::wstring& path);
    bool LoadHogPredmets(const std::wstring& path);
    // The level hint of the push item of that name; empty for any other name.
    std::wstring GetPredmetText(const std::wstring& name) const;
    // The first of the story's regions (Regions) of that name, ignoring case; null when none.
    CBaseRegion* FindRegion(const std::wstring& name) const;

    // Story data: the step list and the scene, mini-game and cut-scene lists.
    bool LoadSteps(const std::wstring& path);
    bool LoadLevels();
    bool LoadRegions();
    bool LoadMiniGames();
    bool LoadRoliki();
    bool LoadGamePanelDialogs();
    // The first mini-game window of that object name, ignoring case; null when none.
    CBaseMiniGame* FindMiniGame(const std::wstring& name) const;
    // After the display device was re-created.
    bool ReInit();

    // Scene factories (LogicFactories.cpp): a new scene of the class its file name selects
    // (SceneFactory.h), else the plain one; owned by the caller. Nothing is loaded.
    static CBaseLevel* CreateLevel(const std::wstring& fileName);
    static CBaseRegion* CreateRegion(const std::wstring& fileName);
    // A new episode; the name is not used.
    static CBaseEpisod* CreateEpisod(const std::wstring& name);

    // The step engine: play from entering the game screen to leaving it.
    bool Begin();
    // False only when the episode that should run is missing.
    bool Update(float dt, qmxgame::CMouseCursor* cursor);
    // False, drawing nothing, without a current step.
    bool Render();
    void UpdatePaused(float dt);
    void UnPause();
    void ExitToMainMenu();
    void SaveGame(int flag);
    // True while a game is in progress (saving makes sense).
    bool IsPlaying() const;
    void Release();

    // Parts of a step (LogicSteps.cpp, LogicEpisodSteps.cpp).
    void StartStep();
    void NextStep();
    bool StartEpisod();
    bool StartMiniGame(const std::wstring& name);
    // The chapter of that name becomes the current one when its start state exists; its
    // start state, or null (then the player's chapter name stays empty).
    const SEpisodData* TakeEpisodName(const std::wstring& name);
    bool InitEpisod(const std::wstring& name);
    bool LoadEpisodState(const std::wstring& name);
    void CalculateEpisod(int index);
    void ResetProgress();
    bool IsStepIndexValid() const {
        return StepIndex >= 0 && StepIndex < static_cast<int>(Steps.size());
    }

    // The one-second fader over the main menu and the game (LogicFader.cpp). UpdateFade is
    // true while a fade runs.
    void FadeOut();
    void FadeIn();
    bool UpdateFade(float dt);
    void RenderFade();

    std::vector<SLogicStep> Steps;
    int32_t StepIndex = -1;
    std::wstring EpisodName;
    // The running episode; owned.
    CBaseEpisod* Episod = nullptr;
    int32_t State = LS_None;
    // Where a pause returns to: LS_Episod, or LS_None.
    int32_t SavedState = LS_None;
    // Owned by MiniGames and Roliki.
    CBaseMiniGame* MiniGame = nullptr;
    CBaseRolik* Rolik = nullptr;
    // The game panel's dimming model; not owned.
    qmxgame::CStaticObject3D* FaderQuad = nullptr;
    float FaderAlpha = 0.0f;
    int32_t FaderDirection = 0;  // 1 to black, -1 to clear, 0 idle
    // 1 once a step has started after the opening fade, until the player leaves.
    int32_t Playing = 0;

    TPredmetMap PushPredmets;
    TPredmetMap FreePredmets;
    TFindPredmetMap FindPredmets;
    TReplacePredmetMap ReplacePredmets;
    THogPredmetMap HogPredmets;

private:
    // includeStack: the chain of files being read; filesRead: every file of the episode
    // read so far, each read once. Both hold include keys.
    bool LoadEpisodXmlNested(const std::wstring& file, SEpisodData& episod, bool mainFile,
                             std::vector<std::wstring>& includeStack,
                             std::unordered_set<std::wstring>& filesRead);
    void LoadEpisodBack(const TiXmlElement* back, const std::wstring& file, SEpisodData& episod);
    void ReadCommand(const TiXmlElement* element, int verb, const std::wstring& file,
                     std::vector<SActionCommand>& commands);
    void ReadBranch(const TiXmlElement* element, const std::wstring& file, SAction& action);
    // Keeps a record under its name unless the name is there already; logs the road.
    bool KeepEpisod(std::unique_ptr<SEpisodData> episod, const wchar_t* road);

    // StartStep's one step; true when the step passed and the next one starts.
    bool StartOneStep();
    bool StartInitEpisodStep(const std::wstring& name);
    bool StartCalculateEpisodStep(const std::wstring& name);
    bool StartRolikStep(const std::wstring& name);
    // A map step, or a level step of a NameState the runner does not know: logged, true.
    static bool PassUnknownStep(const SLogicStep& step);

    // Which of the story's global lists this object filled, and so deletes: tests fill
    // them by hand with scenes they own.
    bool mOwnsLevels = false;
    bool mOwnsRegions = false;
    bool mOwnsMiniGames = false;
    bool mOwnsRoliki = false;
    bool mOwnsRegionForm = false;
    bool mOwnsDialogs = false;
};
