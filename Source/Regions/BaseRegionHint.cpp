// The hint inside an open close-up region: its finds, its special finds, then its item
// uses and mouse objects; -1 hands the search back to the level.
#include "../Levels/HintSearch.h"
#include "Interface/GamePanel.h"
#include "Regions/BaseRegion.h"

namespace {

constexpr int kRegionPauseMode = 3;

}  // namespace

int CBaseRegion::ShowRegionHint(int probe) {
    // Only a real request is held back by this mode; a probe goes on searching.
    if (probe == 0 && GetModeType() == kRegionPauseMode)
        return 0;
    CHintSearch search(*this, probe);
    if (THintList finds = search.Finds(); !finds.empty())
        return search.ShowPick(finds, false);
    if (THintList s = search.SpecialFinds(); !s.empty()) {
        const SHintCandidate& find = search.Pick(s);
        // The special find is matched to its spush by name. The partner pointer points into this
        // list, so the list must live until Marker2 is done.
        const THintList p = search.Simple(L"spush", true, false);
        const SHintCandidate* partner = nullptr;
        for (const SHintCandidate& c : p)
            if (c.name == find.name)
                partner = &c;
        // Without a partner, or on a probe, the answer is 1 and nothing is marked.
        if (partner == nullptr || probe != 0)
            return 1;
        // With the found item already on the cursor, only the partner is marked.
        if (GamePanel != nullptr && CHintSearch::CursorItem() != find.name)
            search.Marker1(find);
        search.Marker2(*partner);
        return 1;
    }
    // Nothing is left to do here, so the item and mouse searches are skipped.
    if (CountMouseObjects(0) + CountFindablePieces(1) + CountPushObjects() == 0)
        return -1;
    THintList uses = search.ItemUses(true);
    // The filter may empty the list, so the test comes after it; the first list with entries left
    // wins.
    CHintSearch::KeepKnownPush(uses, false);
    if (!uses.empty())
        return search.ShowItemUse(uses);
    THintList games = search.MiniGameUses();
    CHintSearch::KeepKnownPush(games, false);
    if (!games.empty())
        return search.ShowItemUse(games);
    THintList hidden = search.Simple(L"hpush", true, false);
    CHintSearch::KeepKnownPush(hidden, false);
    if (!hidden.empty())
        return search.ShowHiddenUse(hidden);
    if (THintList mice = search.Simple(L"mouse", false, true); !mice.empty())
        return search.ShowPick(mice, true);
    if (THintList mice = search.Simple(L"mouse", true, false); !mice.empty())
        return search.ShowPick(mice, false);
    return -1;
}

bool CBaseRegion::HasHintTarget(const std::wstring& kind) {
    // Probe 1: this only asks whether a target exists and marks nothing. Kinds other than push,
    // spush, hpush and mouse give false.
    CHintSearch search(*this, 1);
    if (kind == L"push") {
        THintList uses = search.ItemUses(false);
        CHintSearch::KeepKnownPush(uses, false);
        return !uses.empty();
    }
    if (kind == L"spush" || kind == L"hpush")
        return !search.Simple(kind.c_str(), true, false).empty();
    if (kind == L"mouse")
        return !search.Simple(L"mouse", false, true).empty() ||
               !search.Simple(L"mouse", true, false).empty();
    return false;
}
