// The hint button on a level: an open region is asked first (and closed when it has
// nothing), then the level's kinds of work in a fixed order, then the way to another
// location.
#include "HintSearch.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/Random.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Values compared with GetModeType(). In mode 3 a real press of the hint button is ignored, in
// mode 4 the open region is asked, and 5 is written into mModes once that region has begun to
// close.
constexpr int kPauseMode = 3;
constexpr int kRegionMode = 4;
constexpr int kRegionCloseMode = 5;

// Special finds: an sfind object and the spush object of the same name.
int ShowSpecialFinds(CHintSearch& search, const THintList& finds, const THintList& pushes) {
    struct SPair {
        const SHintCandidate* find;
        const SHintCandidate* push;
    };
    std::vector<SPair> pairs;
    const std::wstring cursorItem = CHintSearch::CursorItem();
    for (const SHintCandidate& s : finds) {
        for (const SHintCandidate& p : pushes) {
            if (p.name != s.name)
                continue;
            // With an item of the pair's name already on the cursor there is nothing left to find,
            // so only the push target is marked, and no random pick is made.
            if (GamePanel != nullptr && !cursorItem.empty() && cursorItem == p.name) {
                search.Marker1(p);
                return 1;
            }
            // The pairs point into the caller's two lists, which must outlive this call. A find
            // gets one pair for each push of its name: one find "a" and two pushes "a" give two
            // pairs.
            pairs.push_back({&s, &p});
        }
    }
    // Without a pair nothing is marked, and the 0 lets OnHintButton go on to its next kind of
    // work. It also keeps the pick below from running on a size of 0.
    if (pairs.empty())
        return 0;
    const SPair& pair = pairs[PickHintIndex(qmxcore::Rand(), static_cast<int>(pairs.size()))];
    if (GamePanel != nullptr)
        search.Marker1(*pair.find);
    search.Marker2(*pair.push);
    return 1;
}

}  // namespace

// A nonzero probe skips the mode checks and is handed to CHintSearch. The first list that is not
// empty decides the answer, so the order of the blocks is the order of priority; the special finds
// are the exception, since they fall through when no pair matches.
int CBaseLevel::OnHintButton(int probe) {
    if (probe == 0 && GetModeType() == kPauseMode)
        return 0;
    if (probe == 0 && GetModeType() == kRegionMode) {
        auto* region = dynamic_cast<CBaseRegion*>(mOpenRegion);
        if (region != nullptr) {
            // An answer of -1 means the region had nothing to show; any other value is returned as
            // the final answer.
            const int answer = region->ShowRegionHint(0);
            if (answer != -1)
                return answer;
            // While the region still has delayed work queued it is not closed, and the press ends
            // here.
            if (!region->IsDelayedQueueEmpty())
                return 0;
        }
        // The closing steps run only after BeginClose has accepted. A refusal, or an open region
        // that is not a CBaseRegion, leads to the tip text instead.
        if (region != nullptr && region->BeginClose(0.0f) != 0) {
            RunActionE(L"close_region_" + region->GetName(), RUN_NORMAL, nullptr, -1);
            region->FadeOutAmbientSounds();
            region->FadeOutMusik();
            FadeOutOverlayA(0.0f);
            if (!mModes.empty())
                mModes.front() = kRegionCloseMode;
            // With another mode still in mModes the press ends with the closing. If this was the
            // only one, the same press goes on to search the level itself.
            if (mModes.size() > 1)
                return 0;
        } else {
            // The last opened tip is shown again; "t_d_tips" is used when none is stored.
            std::wstring text;
            if (!CurrentUser.LogicSaveInfo.GetLastOpenTips(L"tips", text))
                text = L"t_d_tips";
            ShowTip(text, L"k_game_text", nullptr);
            return 0;
        }
    }

    CHintSearch search(*this, probe);
    if (THintList finds = search.Finds(); !finds.empty())
        return search.ShowPick(finds, false);
    if (THintList hogs = search.Simple(L"hog", false, false); !hogs.empty())
        return search.ShowPick(hogs, false);
    if (THintList s = search.SpecialFinds(); !s.empty()) {
        const THintList p = search.Simple(L"spush", true, false);
        if (ShowSpecialFinds(search, s, p) != 0)
            return 1;
    }
    for (const wchar_t* kind : {L"find", L"hog"})
        if (THintList regions = search.Regions(kind); !regions.empty())
            return search.ShowPick(regions, true);
    THintList uses = search.ItemUses(true);
    // The filter works on the list in place, so the test for emptiness has to come after it. A
    // list that is emptied here passes the press on to the next kind.
    CHintSearch::KeepKnownPush(uses, false);
    if (!uses.empty())
        return search.ShowItemUse(uses);
    THintList hidden = search.Simple(L"hpush", true, false);
    CHintSearch::KeepKnownPush(hidden, false);
    if (!hidden.empty())
        return search.ShowHiddenUse(hidden);
    THintList games = search.MiniGameUses();
    CHintSearch::KeepKnownPush(games, true);
    if (!games.empty())
        return search.ShowItemUse(games);
    for (const wchar_t* kind : {L"push", L"spush", L"hpush"})
        if (THintList regions = search.Regions(kind); !regions.empty())
            return search.ShowPick(regions, true);
    if (THintList regions = search.Simple(L"region", false, true); !regions.empty())
        return search.ShowPick(regions, true);
    if (THintList mice = search.Simple(L"mouse", false, true); !mice.empty())
        return search.ShowPick(mice, true);
    if (THintList mice = search.Simple(L"mouse", true, false); !mice.empty())
        return search.ShowPick(mice, false);
    if (THintList regions = search.Regions(L"mouse"); !regions.empty())
        return search.ShowPick(regions, true);
    return HintWayOut(probe);
}

// Returns -1 when the map was opened or a hint was pointed somewhere, and 0 when there was nothing
// to show. A probe gets 0 before the map is touched.
int CBaseLevel::HintWayOut(int probe) {
    if (probe != 0 || Map == nullptr)
        return 0;
    const std::wstring name = Map->FindRoute(mEpisod);
    // With the map available and a route of at least one step, the map is opened in place of an
    // arrow in the scene. At 0 steps the code goes on to look for the route's name among the
    // level's own records.
    if (CurrentUser.MapOpened != 0 && Map->GetRouteSteps() >= 1) {
        if (mEpisod != nullptr)
            mEpisod->OpenMap();
        Map->ResetArrowTarget();
        return -1;
    }
    const int index = FindObjectIndex(name);
    if (index >= 0) {
        qmxgame::CBaseObject* object = GetObject(name);
        if (object == nullptr)
            return 0;
        auto* geometry = dynamic_cast<qmxgame::CBaseGeometryObject*>(object);
        // The position is set after the transform is reloaded, because the reload would overwrite
        // it. The object then stands where its click mesh is.
        if (geometry != nullptr) {
            geometry->LoadTransformForMesh();
            if (qmxgame::CTriangleObject3D* mesh = mRenderObjects[index].TMesh)
                geometry->SetPosition3D(mesh->GetPosition3D());
        }
        PointHintAt(index, geometry, 0);
        return -1;
    }
    // Reached only when no scene object has the name; a record with just a click mesh can still be
    // pointed at, with no geometry to show.
    const int triangle = FindTriangleIndex(name);
    if (triangle >= 0 && mRenderObjects[triangle].TMesh != nullptr) {
        PointHintAt(triangle, nullptr, 0);
        return -1;
    }
    return 0;
}
