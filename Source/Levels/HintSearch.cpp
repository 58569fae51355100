/*
 * Builds lists of scene objects a hint could show and displays one of them. Each search walks one
 * or both of the scene's logic maps, keeps entries the save store holds in state 1, and filters
 * them by click test, region test or held item. Survivors become candidates carrying record index,
 * name and tips key. The caller hands a non-empty list to a Show method, which picks one and sets
 * a marker, tip or item highlight. Under a non-zero probe those display calls do nothing, yet the
 * Show methods still return 1, so the same path answers whether a hint exists.
 */
#include "HintSearch.h"

#include <algorithm>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/KeywordCodes.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SActionCommand.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Random.h"

namespace {

constexpr const wchar_t* kTipSection = L"k_game_text";

// Null, not an empty vector, stands for a prefix the scene has no objects for. Callers test for it
// before looping.
const std::vector<SLogicObject>* SimpleList(const CBaseBack& back, const wchar_t* prefix) {
    const auto found = back.GetSimpleLogic().find(prefix);
    return found == back.GetSimpleLogic().end() ? nullptr : &found->second;
}

const std::vector<SLogicComplexObject>* ComplexList(const CBaseBack& back, const wchar_t* prefix) {
    const auto found = back.GetComplexLogic().find(prefix);
    return found == back.GetComplexLogic().end() ? nullptr : &found->second;
}

// Null means either that the name is unknown or that Logic does not exist yet, so KeepKnownPush
// empties its list while Logic is null.
const SPredmetInfo* KnownPushItem(const std::wstring& name) {
    if (Logic == nullptr)
        return nullptr;
    const auto found = Logic->PushPredmets.find(name);
    return found == Logic->PushPredmets.end() ? nullptr : &found->second;
}

}  // namespace

// Expects r from 0 to 32767 and n of at least 1. With n = 3, r = 16384 gives about 1.5 and so
// index 1. With n = 0 the result is -1, which is why Pick needs a non-empty list.
int PickHintIndex(int r, int n) {
    const float unit = static_cast<float>(r) / 32767.0f;
    const int index = static_cast<int>(unit * static_cast<float>(n));
    // r = 32767 makes unit exactly 1 and index equal to n, one past the last element, so it is
    // pulled back to n - 1.
    return index >= n ? n - 1 : index;
}

std::wstring CHintSearch::CursorItem() {
    return GamePanel != nullptr ? GamePanel->GetCursorItemName() : std::wstring();
}

// The tips string is written only when the result is true; on false the caller's string keeps its
// old value. Passing null skips the copy.
bool CHintSearch::Active(const wchar_t* prefix, std::wstring_view name, std::wstring* tips) const {
    // The stored entry read where it is: the map asks this of every object of a level.
    SSimpleSaveInfo* stored = nullptr;
    // The lookup must come first: stored is still null if the entry was not found, and the short
    // circuit keeps State from being read through it.
    if (!CurrentUser.LogicSaveInfo.FindSimple(prefix, name, stored) || stored->State != 1)
        return false;
    if (tips != nullptr)
        *tips = stored->Tips;
    return true;
}

bool CHintSearch::Clickable(int record, const wchar_t* kind, const wchar_t* prefix,
                            std::wstring_view name) const {
    return mBack.CanClickObject(record, kind, prefix, name, nullptr, -1) != 0;
}

// The same click test as Clickable, narrowed by a pattern. The mask names only verb and type, the
// two fields filled in here, so it does not single out one mini-game.
bool CHintSearch::LeadsToMiniGame(int record, const wchar_t* kind, std::wstring_view name) const {
    SActionCommand pattern;
    pattern.verb = AV_Run;
    pattern.type = AT_MiniGame;
    return mBack.CanClickObject(record, kind, L"push", name, &pattern, MATCH_VERB | MATCH_TYPE) !=
           0;
}

// Joins the saved pieces of each active object with its logic pieces by number. Each match that
// can be clicked adds its own candidate, so an object with three such pieces appears three times
// and is three times as likely to be picked.
void CHintSearch::ComplexPieces(const wchar_t* prefix, THintList& out) {
    const auto* objects = ComplexList(mBack, prefix);
    if (objects == nullptr)
        return;
    for (const SLogicComplexObject& object : *objects) {
        SComplexSaveInfo* stored = nullptr;
        if (!CurrentUser.LogicSaveInfo.FindComplex(prefix, object.Name, stored) ||
            stored->State != 1)
            continue;
        for (const SKusokSaveInfo& kusok : stored->Kusoks)
            for (const SLogicKusok& piece : object.pieces)
                if (piece.num == kusok.Num && Clickable(piece.ind, L"complex", prefix, object.Name))
                    out.push_back({piece.ind, object.Name.str(), stored->Tips});
    }
}

THintList CHintSearch::Finds() {
    THintList out;
    ComplexPieces(L"find", out);
    ComplexPieces(L"hog", out);
    for (const wchar_t* prefix : {L"find", L"free"}) {
        const auto* objects = SimpleList(mBack, prefix);
        if (objects == nullptr)
            continue;
        for (const SLogicObject& object : *objects) {
            std::wstring tips;
            if (Active(prefix, object.Name, &tips) &&
                Clickable(object.ind, L"simple", prefix, object.Name))
                out.push_back({object.ind, object.Name.str(), tips});
        }
    }
    return out;
}

// The cheaper tips check runs before the click test, so with withTips set an object without a key
// is dropped without asking the scene.
THintList CHintSearch::Simple(const wchar_t* prefix, bool clickable, bool withTips) {
    THintList out;
    const auto* objects = SimpleList(mBack, prefix);
    if (objects == nullptr)
        return out;
    for (const SLogicObject& object : *objects) {
        std::wstring tips;
        if (!Active(prefix, object.Name, &tips))
            continue;
        if (withTips && tips.empty())
            continue;
        if (clickable && !Clickable(object.ind, L"simple", prefix, object.Name))
            continue;
        out.push_back({object.ind, object.Name.str(), tips});
    }
    return out;
}

THintList CHintSearch::SpecialFinds() {
    THintList out;
    const auto* objects = SimpleList(mBack, L"sfind");
    if (objects == nullptr)
        return out;
    const std::wstring cursorItem = CursorItem();
    for (const SLogicObject& object : *objects) {
        std::wstring tips;
        if (!Active(L"sfind", object.Name, &tips))
            continue;
        // The item on the cursor passes without a click test. The empty check keeps an empty
        // cursor name from counting as a match.
        if ((!cursorItem.empty() && object.Name == cursorItem) ||
            Clickable(object.ind, L"simple", L"sfind", object.Name))
            out.push_back({object.ind, object.Name.str(), tips});
    }
    return out;
}

THintList CHintSearch::Regions(const wchar_t* kind) {
    THintList out;
    const auto* objects = SimpleList(mBack, L"region");
    if (objects == nullptr)
        return out;
    for (const SLogicObject& object : *objects) {
        std::wstring tips;
        if (!Active(L"region", object.Name, &tips))
            continue;
        // A new vector for every object, so nothing the scene puts in it for one region carries
        // over to the next. Its contents are not read here.
        std::vector<int> taken;
        if (mBack.IsHintRegion(L"region", object.Name, taken, object.ind, kind))
            out.push_back({object.ind, object.Name.str(), tips});
    }
    return out;
}

// Simple objects come first, then complex ones. withHog2 widens only the simple part, since
// HeldComplexPushes looks at the inventory alone.
THintList CHintSearch::ItemUses(bool withHog2) {
    THintList out;
    if (const auto* objects = SimpleList(mBack, L"push")) {
        for (const SLogicObject& object : *objects) {
            std::wstring tips;
            if (!Active(L"push", object.Name, &tips) ||
                !Clickable(object.ind, L"simple", L"push", object.Name))
                continue;
            const bool held =
                CurrentUser.HasInventoryItem(object.Name) ||
                (withHog2 && GamePanel != nullptr && GamePanel->HasHog2Item(object.Name));
            if (held)
                out.push_back({object.ind, object.Name.str(), tips});
        }
    }
    HeldComplexPushes(out, [this](int record, std::wstring_view name) {
        return Clickable(record, L"complex", L"push", name);
    });
    return out;
}

THintList CHintSearch::MiniGameUses() {
    THintList out;
    if (const auto* objects = SimpleList(mBack, L"push")) {
        for (const SLogicObject& object : *objects) {
            std::wstring tips;
            if (CurrentUser.HasInventoryItem(object.Name) && Active(L"push", object.Name, &tips) &&
                LeadsToMiniGame(object.ind, L"simple", object.Name))
                out.push_back({object.ind, object.Name.str(), tips});
        }
    }
    HeldComplexPushes(out, [this](int record, std::wstring_view name) {
        return LeadsToMiniGame(record, L"complex", name);
    });
    return out;
}

// Adds at most one candidate per held, active object: the first saved piece, in store order, that
// the predicate accepts. The predicate is what separates ItemUses from MiniGameUses.
void CHintSearch::HeldComplexPushes(THintList& out,
                                    const std::function<bool(int, std::wstring_view)>& takes) {
    const auto* complexObjects = ComplexList(mBack, L"push");
    if (complexObjects == nullptr)
        return;
    for (const SLogicComplexObject& object : *complexObjects) {
        SComplexSaveInfo* stored = nullptr;
        if (!CurrentUser.HasInventoryItem(object.Name) ||
            !CurrentUser.LogicSaveInfo.FindComplex(L"push", object.Name, stored) ||
            stored->State != 1)
            continue;
        bool taken = false;
        for (const SKusokSaveInfo& kusok : stored->Kusoks) {
            for (const SLogicKusok& piece : object.pieces) {
                if (piece.num == kusok.Num && takes(piece.ind, object.Name)) {
                    out.push_back({piece.ind, object.Name.str(), stored->Tips});
                    taken = true;
                    break;
                }
            }
            // The inner break leaves only the loop over logic pieces; this flag also ends the loop
            // over saved pieces, which keeps it to one candidate per object.
            if (taken)
                break;
        }
    }
}

// With withTips the text tested is the one on the push item's own definition, not the tips key
// stored in the candidate.
void CHintSearch::KeepKnownPush(THintList& list, bool withTips) {
    std::erase_if(list, [withTips](const SHintCandidate& c) {
        const SPredmetInfo* item = KnownPushItem(c.name);
        return item == nullptr || (withTips && item->KeyTextTips.empty());
    });
}

// The result refers into the list passed in, so that list must outlive its use.
const SHintCandidate& CHintSearch::Pick(const THintList& list) const {
    return list[PickHintIndex(qmxcore::Rand(), static_cast<int>(list.size()))];
}

void CHintSearch::Marker1(const SHintCandidate& c) {
    if (mProbe == 0)
        mBack.PointHintAt(c.record, nullptr, 0);
}

// Differs from Marker1 only in the last argument to PointHintAt.
void CHintSearch::Marker2(const SHintCandidate& c) {
    if (mProbe == 0)
        mBack.PointHintAt(c.record, nullptr, 1);
}

void CHintSearch::ItemHint(const std::wstring& name) {
    if (mProbe == 0 && GamePanel != nullptr)
        GamePanel->ShowHintOnItem(name);
}

void CHintSearch::Tip(const std::wstring& key) {
    if (mProbe == 0 && !key.empty())
        mBack.ShowTip(key, kTipSection, nullptr);
}

int CHintSearch::ShowPick(const THintList& list, bool withTip) {
    const SHintCandidate& c = Pick(list);
    Marker1(c);
    if (withTip)
        Tip(c.tips);
    return 1;
}

// A push candidate's name is also its inventory item's name, so one candidate serves both the
// marker in the scene and the highlight on the panel.
int CHintSearch::ShowItemUse(const THintList& list) {
    const SHintCandidate& c = Pick(list);
    Marker2(c);
    ItemHint(c.name);
    return 1;
}

// Takes the first candidate that matches the cursor item, with no random choice and no panel
// highlight. An empty cursor or no match falls through to the random pick, so the list must not be
// empty.
int CHintSearch::ShowHiddenUse(const THintList& list) {
    const std::wstring cursorItem = CursorItem();
    for (const SHintCandidate& c : list) {
        if (!cursorItem.empty() && c.name == cursorItem) {
            Marker1(c);
            return 1;
        }
    }
    return ShowItemUse(list);
}
