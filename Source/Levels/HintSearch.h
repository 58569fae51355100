#pragma once
// What the hint button may point at in one scene: lists of candidates by kind of work,
// built from the scene's logic maps, the game-state store, the inventory and the panel,
// and the markers that show one of them. A non-zero probe shows nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CBaseBack;

struct SHintCandidate {
    int record = -1;
    std::wstring name;
    std::wstring tips;
};
using THintList = std::vector<SHintCandidate>;

// trunc(r / 32767 × n), kept below n.
int PickHintIndex(int r, int n);

class CHintSearch {
public:
    CHintSearch(CBaseBack& back, int probe) : mBack(back), mProbe(probe) {}

    // Pieces of "find" and "hog" tasks clickable now, then "find" and "free" objects.
    THintList Finds();
    // Simple objects of the prefix that are active; clickable now and a tips key when asked.
    THintList Simple(const wchar_t* prefix, bool clickable, bool withTips);
    // Active simple "sfind" objects named as the cursor item or clickable now.
    THintList SpecialFinds();
    // Active "region" objects the scene's IsHintRegion takes for the kind.
    THintList Regions(const wchar_t* kind);
    // "push" objects whose item is held (or, with hog2, on the panel's second list),
    // active and clickable now; complex ones by their first piece that passes.
    THintList ItemUses(bool withHog2);
    // The same with a click that would start a mini-game.
    THintList MiniGameUses();
    // Only known push items stay; withTips: only those with a tips text.
    static void KeepKnownPush(THintList& list, bool withTips);

    // A random candidate; the list must not be empty.
    const SHintCandidate& Pick(const THintList& list) const;
    void Marker1(const SHintCandidate& c);
    void Marker2(const SHintCandidate& c);
    void ItemHint(const std::wstring& name);
    void Tip(const std::wstring& key);
    // Marker 1 on a random pick, with its tip when asked. 1.
    int ShowPick(const THintList& list, bool withTip);
    // Marker 2 on a random pick and its item hint. 1.
    int ShowItemUse(const THintList& list);
    // The cursor item's own candidate gets marker 1, else as ShowItemUse. 1.
    int ShowHiddenUse(const THintList& list);
    // The panel's cursor item; empty without a panel.
    static std::wstring CursorItem();

private:
    bool Active(const wchar_t* prefix, std::wstring_view name, std::wstring* tips) const;
    bool Clickable(int record, const wchar_t* kind, const wchar_t* prefix,
                   std::wstring_view name) const;
    bool LeadsToMiniGame(int record, const wchar_t* kind, std::wstring_view name) const;
    void ComplexPieces(const wchar_t* prefix, THintList& out);
    // The first piece of every held "push" item's complex object that takes the hint.
    void HeldComplexPushes(THintList& out,
                           const std::function<bool(int, std::wstring_view)>& takes);

    CBaseBack& mBack;
    int mProbe = 0;
};
