// The level's construction and the region-addressed operations it resolves itself.
#include "Levels/BaseLevel.h"

#include "Interface/GamePanel.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/DialogManager.h"

CBaseLevel::CBaseLevel(qmxgame::CGameCore* gameCore) : CBaseBack(gameCore) {}

CBaseLevel::~CBaseLevel() = default;

// One frame of the level. The two checks at the top can end it early; otherwise the steps run in a
// fixed order, with the panel and its dialogs last, so a tip started by an earlier step gets its
// first update in the same frame. The result is 0 on every path.
int CBaseLevel::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // A window that holds the screen on its own is all that runs.
    if (GetModeType() == 1 && mMiniGame != nullptr && mMiniGame->IsBusy()) {
        // Returning here also holds back delayed commands, sparkles, sound groups and the panel,
        // so their timers do not advance meanwhile.
        UpdateMiniGameMode(dt, cursor);
        return 0;
    }
    // So does a mini-game inside the open region.
    if (GetModeType() == 4 && mOpenRegion != nullptr && mOpenRegion->IsMiniGameActive()) {
        UpdateOpenRegion(dt, cursor);
        return 0;
    }
    // The cursor is reset before the hover step, so whatever that step or a later one chooses is
    // not wiped out in the same frame.
    ResetPanelCursor();
    // Commands that fall due run before the hover step, which therefore sees the objects as those
    // commands left them.
    UpdateDelayedCommands(dt);
    UpdateZoneSparkles(dt);
    UpdateMouseHover(dt, cursor);
    UpdateLevel(dt, cursor);
    UpdateZoom(dt, 0);
    UpdateFadingObjects(dt, 1.0f);
    UpdateLevelExtra(dt);
    UpdatePendingActionsMode(dt);
    UpdatePathObjects(dt);
    UpdateOverlayA(dt);
    UpdateMiniGameMode(dt, cursor);
    UpdateOpenRegion(dt, cursor);
    UpdateLupaMode(dt);
    UpdateOverlayB(dt);
    UpdateHighlights(dt);
    UpdateAmbientSoundGroups(dt);
    UpdateMusik(dt);
    UpdateSounds();
    UpdateHintWindow(dt, cursor);
    UpdateItemMenuMode(dt, cursor);
    // A cut-scene playing on over the level holds the panel still.
    if (GamePanel != nullptr && LevelRolik == nullptr)
        GamePanel->Update(dt, cursor);
    // Unlike the panel, the dialogs keep updating during a cut-scene.
    if (GamePanelDialogs != nullptr)
        GamePanelDialogs->Update(dt, cursor);
    return 0;
}

void CBaseLevel::UpdateMouseHover(float dt, qmxgame::CMouseCursor* cursor) {
    UpdateMouse(dt, cursor, 0);
}

void CBaseLevel::ResetPanelCursor() {
    if (GamePanel != nullptr)
        GamePanel->SetCursorMode(0, nullptr, nullptr);
}

// The region pointer is used without a test of its own, so InRegionMode may be true only while
// mOpenRegion is set.
void CBaseLevel::UpdateRegionAmbient(float dt) {
    if (InRegionMode())
        mOpenRegion->UpdateAmbient(dt);
}

// An unknown name and an entry holding no region both give null, so callers have a single case to
// handle.
CBaseRegion* CBaseLevel::FindRegion(const std::wstring& region) const {
    const auto found = mRegions.find(region);
    return found == mRegions.end() ? nullptr : found->second;
}

// An empty region name means the level itself, and an unknown one is ignored without a message.
// The other setters ending in InRegion follow the same rule.
void CBaseLevel::SetObjUpdateInRegion(const std::wstring& region, const std::wstring& name, int v) {
    if (region.empty())
        SetObjUpdate(name, v);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjUpdate(name, v);
}

void CBaseLevel::SetObjRender2DInRegion(const std::wstring& region, const std::wstring& name,
                                        int v) {
    if (region.empty())
        SetObjRender2D(name, v);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjRender2D(name, v);
}

void CBaseLevel::SetObjTopRenderInRegion(const std::wstring& region, const std::wstring& name,
                                         int v) {
    if (region.empty())
        SetObjTopRender(name, v);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjTopRender(name, v);
}

// The two branches differ in reach: an empty region name calls the level's own SetObjVisible,
// which also passes the change to its regions, while a named region changes that one alone.
void CBaseLevel::SetObjVisibleInRegion(const std::wstring& region, const std::wstring& name, int v,
                                       const std::wstring& alphaKeyword, int reset) {
    if (region.empty())
        SetObjVisible(name, v, alphaKeyword, reset);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjVisible(name, v, alphaKeyword, reset);
}

// Applies the change to the level and then to each of its regions, so a name used in several
// places is shown or hidden in all of them at once.
void CBaseLevel::SetObjVisible(const std::wstring& name, int v, const std::wstring& alphaKeyword,
                               int reset) {
    // The explicit base call is needed: an unqualified one would call this method again without
    // end.
    CBaseBack::SetObjVisible(name, v, alphaKeyword, reset);
    for (auto& [regionName, region] : mRegions) {
        (void)regionName;
        if (region != nullptr)
            region->SetObjVisible(name, v, alphaKeyword, reset);
    }
}

void CBaseLevel::SetObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name,
                                          int v) {
    if (region.empty())
        SetObjTriVisible(name, v);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjTriVisible(name, v);
}

// The mask and the first and last limits are passed on unchanged, so matching is done by the
// target against its own objects.
void CBaseLevel::SetObjVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask,
                                           int v, const std::wstring& alphaKeyword, int reset,
                                           int first, int last) {
    if (region.empty())
        SetObjVisibleMask(mask, v, alphaKeyword, reset, first, last);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjVisibleMask(mask, v, alphaKeyword, reset, first, last);
}

void CBaseLevel::SetObjTriVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask,
                                              int v, int first, int last) {
    if (region.empty())
        SetObjTriVisibleMask(mask, v, first, last);
    else if (CBaseBack* target = FindRegion(region))
        target->SetObjTriVisibleMask(mask, v, first, last);
}

// False can mean that the object is not updated or that the region is unknown; callers cannot tell
// these apart. The two queries below behave alike.
bool CBaseLevel::IsObjUpdateInRegion(const std::wstring& region, const std::wstring& name) {
    if (region.empty())
        return IsObjUpdate(name);
    CBaseBack* target = FindRegion(region);
    return target != nullptr && target->IsObjUpdate(name);
}

// Asks only the named region, so a true answer says nothing about an object of the same name
// elsewhere.
bool CBaseLevel::IsObjVisibleInRegion(const std::wstring& region, const std::wstring& name) {
    if (region.empty())
        return IsObjVisible(name);
    CBaseBack* target = FindRegion(region);
    return target != nullptr && target->IsObjVisible(name);
}

bool CBaseLevel::IsObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name) {
    if (region.empty())
        return IsObjTriVisible(name);
    CBaseBack* target = FindRegion(region);
    return target != nullptr && target->IsObjTriVisible(name);
}
