// A level's link to its episode and its entry: the level knows exactly the regions its
// task record counts, and enters them with itself.
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/ParticleSystem.h"

// Ties the level to an episode and prepares it for a visit. AttachEpisode looks up the level's
// task record by the level's name and rebuilds mRegions from it; EnterBack later walks that same
// map, so attaching has to come before entering. mRegions holds plain pointers found through
// Logic. Both methods return 0 at the first failure and do not undo the steps already taken. The
// last two methods treat "region" objects by record index and hand other prefixes to the general
// handling.
int CBaseLevel::AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    if (CBaseBack::AttachEpisode(episod, parent) == 0)
        return 0;
    mOpenerName.clear();
    mMiniGame = nullptr;
    mOpenRegion = nullptr;
    mRegions.clear();
    if (Logic == nullptr)
        return 0;
    const auto& tasks = CurrentUser.LogicSaveInfo.SadanieInfos;
    const auto record = tasks.find(GetName());
    if (record == tasks.end()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseLevel", __LINE__,
                            L"No find info sadanies back %s", GetName().c_str());
        return 0;
    }
    for (const auto& [name, count] : record->second.RegionEnd) {
        (void)count;
        CBaseRegion* region = Logic->FindRegion(name);
        // A name that Logic does not know is skipped, so no null pointer is stored in mRegions
        // here.
        if (region == nullptr)
            continue;
        region->AttachEpisode(episod, this);
        mRegions[name] = region;
    }
    return 1;
}

// mEpisod is set before the attach, so it keeps the new episode even when AttachEpisode returns 0.
int CBaseLevel::SetEpisode(CBaseEpisod* episod, CBaseBack* parent) {
    mEpisod = episod;
    return AttachEpisode(episod, parent);
}

int CBaseLevel::EnterBack(int flags) {
    if (GamePanelDialogs != nullptr)
        GamePanelDialogs->Stop();
    // Both pointers are dropped first, so without a panel they stay null and UpdateLevel, which
    // tests them, leaves them alone.
    mSparkleSystem = nullptr;
    mOverlaySystem = nullptr;
    mOpenerName.clear();
    mHintWindow = HintMenu;
    if (mHintWindow != nullptr)
        mHintWindow->Hide(1, 0.0f);
    // The panel lends the level its particle systems for the visit.
    if (GamePanel != nullptr) {
        GamePanel->Start();
        mOverlaySystem = GamePanel->GetLevelParticles();
        if (mOverlaySystem != nullptr)
            mOverlaySystem->Clear();
        mSparkleSystem = GamePanel->GetLevelSparkles();
        if (mSparkleSystem != nullptr) {
            mSparkleSystem->Clear();
            mSparkleSystem->SetWorldMatrix3D(qmxmath::Mat4::Identity());
        }
    }
    mMiniGame = nullptr;
    mOpenRegion = nullptr;
    mPortalEffects.clear();
    // The base must be entered before the regions. A 0 from it or from a region ends the entry at
    // once: regions later in map order are not entered, and the sparkles, the portals and the fade
    // are not set up.
    if (CBaseBack::EnterBack(flags) == 0)
        return 0;
    for (auto& [name, region] : mRegions) {
        (void)name;
        if (region != nullptr && region->EnterBack(0) == 0)
            return 0;
    }
    UpdateRegionSparkles();
    EnterPortals();
    mRolikFade = 1.0f;
    return 1;
}

void CBaseLevel::HideSimpleSelection(const std::wstring& prefix, SLogicObject& object) {
    // The selection of a "region" object is not hidden: its click mesh's region is made, the
    // area of the region's zone sparkle.
    if (prefix == L"region") {
        CreateClickRegion(object.ind);
        return;
    }
    CBaseBack::HideSimpleSelection(prefix, object);
}

void CBaseLevel::ApplyZoneSparkle(const std::wstring& prefix, SLogicObject& object) {
    if (prefix == L"region")
        AddZoneSparkle(object.ind, 0);
    else
        SetZoneSparkleForPrefix(prefix, object, 1);
}
