/*
 * Keeps the episode's actions together with those of levels and their regions, and finds, walks,
 * merges and saves them. Exact lookups go straight to one map, while the part searches and
 * ForEachCommand share SearchAll. For saved progress, LoadStates fills a store with names and
 * counters, and MergeCounters copies the counters into a store that already has its commands.
 */
#include "Player/SActionStore.h"

#include "Player/KeyedRecords.h"

namespace {

bool FindIn(TActionMap& actions, const std::wstring& name, SAction*& action) {
    const auto it = actions.find(name);
    if (it == actions.end())
        return false;
    // Points into the map, so changes reach the store, and the pointer is dead after Clear or
    // LoadStates. On a miss action is left as it was.
    action = &it->second;
    return true;
}

// The search order of the name searches: the episode's actions, then each level's own,
// then that level's regions, each map in key order. Stops when visit says so.
template <class Visit>
bool SearchAll(const SActionStore& store, Visit visit) {
    if (visit(store.Actions))
        return true;
    for (const auto& [level, back] : store.Backs) {
        if (visit(back.Actions))
            return true;
        for (const auto& [region, regionStore] : back.Regions) {
            if (visit(regionStore.Actions))
                return true;
        }
    }
    return false;
}

}  // namespace

bool SActionStore::FindAction(const std::wstring& name, SAction*& action) {
    return FindIn(Actions, name, action);
}

bool SActionStore::FindBackAction(const std::wstring& level, const std::wstring& name,
                                  SAction*& action) {
    const auto back = Backs.find(level);
    return back != Backs.end() && FindIn(back->second.Actions, name, action);
}

bool SActionStore::FindRegionAction(const std::wstring& level, const std::wstring& region,
                                    const std::wstring& name, SAction*& action) {
    const auto back = Backs.find(level);
    if (back == Backs.end())
        return false;
    const auto it = back->second.Regions.find(region);
    return it != back->second.Regions.end() && FindIn(it->second.Actions, name, action);
}

bool SActionStore::HasActionForPart(const std::wstring& prefix, const wchar_t* part) const {
    return SearchAll(*this, [&](const TActionMap& actions) {
        // The :: is needed: within the class the member of the same name hides the free function.
        return ::HasActionForPart(actions, prefix, part);
    });
}

bool SActionStore::FindPartnerPart(const std::wstring& prefix, const std::wstring& name,
                                   std::wstring& partner) const {
    partner.clear();
    return SearchAll(*this, [&](const TActionMap& actions) {
        // The free function clears partner for each map it searches, so after a miss it is empty.
        return ::FindPartnerPart(actions, prefix, name, partner);
    });
}

void SActionStore::ForEachCommand(const std::function<void(const SActionCommand&)>& visit) const {
    SearchAll(*this, [&](const TActionMap& actions) {
        for (const auto& [name, action] : actions) {
            for (const SActionCommand& command : action.Commands)
                visit(command);
            for (const SActionBranch& branch : action.Branches)
                for (const SActionCommand& command : branch.Commands)
                    visit(command);
        }
        // False keeps SearchAll going, so that all maps are visited.
        return false;
    });
}

void SActionStore::MergeCounters(const SActionStore& saved) {
    MergeActionCounters(Actions, saved.Actions);
    for (auto& [name, back] : Backs) {
        const auto it = saved.Backs.find(name);
        // Levels missing from saved keep their counters; saved levels unknown here are ignored.
        if (it != saved.Backs.end())
            back.MergeCounters(it->second);
    }
}

void SActionStore::Clear() {
    FileActionNames.clear();
    Actions.clear();
    Backs.clear();
}

bool SActionStore::SaveStates(qmxcore::CBinaryWriter& out) const {
    if (!SaveActionStates(out, Actions))
        return false;
    // The order, own actions and then levels, has to match LoadStates.
    return SaveKeyedRecords(
        out, Backs, kNameFieldBytes,
        [](qmxcore::CBinaryWriter& w, const SBackActionStore& back) { return back.SaveStates(w); });
}

bool SActionStore::LoadStates(qmxcore::CBinaryReader& in) {
    // Drops FileActionNames too, which SaveStates does not write. A read that fails later can
    // leave the store partly filled.
    Clear();
    if (!LoadActionStates(in, Actions))
        return false;
    return LoadKeyedRecords(
        in, Backs, kNameFieldBytes,
        [](qmxcore::CBinaryReader& r, SBackActionStore& back) { return back.LoadStates(r); });
}
