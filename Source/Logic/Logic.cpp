/*
 * Tears a CLogic down. The destructor runs Release, which drops the episode data and progress,
 * deletes the current episode, then deletes the objects behind each set mOwns flag and clears that
 * flag, so a second call finds nothing left to delete.
 */
#include "Logic/Logic.h"

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIForm.h"

namespace {

template <class T>
void DeleteOwned(std::vector<T*>& list, bool& owned) {
    // An unowned list is not even emptied: its pointers stay usable for whoever filled it.
    if (!owned)
        return;
    for (T* item : list)
        delete item;
    list.clear();
    owned = false;
}

}  // namespace

CLogic::CLogic() = default;

CLogic::~CLogic() {
    Release();
}

// What this object loaded goes; lists it did not fill are left to whoever filled them.
void CLogic::Release() {
    EpisodName.clear();
    StepIndex = -1;
    ClearEpisodData();
    Steps.clear();
    delete Episod;
    Episod = nullptr;
    MiniGame = nullptr;
    Rolik = nullptr;
    DeleteOwned(Levels, mOwnsLevels);
    DeleteOwned(Regions, mOwnsRegions);
    if (mOwnsRegionForm) {
        delete RegionForm;
        RegionForm = nullptr;
        mOwnsRegionForm = false;
    }
    DeleteOwned(MiniGames, mOwnsMiniGames);
    if (mOwnsRoliki) {
        for (auto& [name, rolik] : Roliki) {
            // LevelRolik may point at an entry about to be deleted, so it is reset first; one that
            // points elsewhere is kept.
            if (LevelRolik == rolik)
                LevelRolik = nullptr;
            delete rolik;
        }
        Roliki.clear();
        mOwnsRoliki = false;
    }
    if (mOwnsDialogs) {
        delete GamePanelDialogs;
        GamePanelDialogs = nullptr;
        mOwnsDialogs = false;
    }
    FindPredmets.clear();
    PushPredmets.clear();
    FreePredmets.clear();
}
