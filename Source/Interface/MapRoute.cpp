// The route search of the map: best-first over the neighbour links towards the nearest
// opened location with something to do.
#include <algorithm>

#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"

// Returns -1 for a name that is not in the table.
int CMap::LastLocationNamed(const std::wstring& name) const {
    const auto found = mByName.find(name);
    return found != mByName.end() ? found->second.last : -1;
}

// Removes and returns the open location with the lowest F, or -1 when none is left. On a tie the
// one earlier in the list wins.
int CMap::PopBestOpen() {
    if (mOpen.empty()) {
        return -1;
    }
    size_t best = 0;
    for (size_t i = 1; i < mOpen.size(); ++i) {
        if (mLocations[mOpen[i]].F < mLocations[mOpen[best]].F) {
            best = i;
        }
    }
    const int node = mOpen[best];
    // The last entry fills the gap, so removal is cheap but the list keeps no order. That is why
    // the best entry is searched for each time.
    mOpen[best] = mOpen.back();
    mOpen.pop_back();
    return node;
}

void CMap::AddToOpen(int location) {
    if (static_cast<int>(mOpen.size()) >= kMaxLocations ||
        std::find(mOpen.begin(), mOpen.end(), location) != mOpen.end()) {
        return;
    }
    mOpen.push_back(location);
}

void CMap::AddToClosed(int location) {
    if (static_cast<int>(mClosed.size()) >= kMaxLocations || IsClosed(location)) {
        return;
    }
    mClosed.push_back(location);
}

bool CMap::IsClosed(int location) const {
    return std::find(mClosed.begin(), mClosed.end(), location) != mClosed.end();
}

// Returns the portal to take from the current level, and leaves the goal in mTargetLocation and
// the distance in mRouteSteps. The result is empty when there is no current back, its location is
// not in the table, or no target can be reached.
std::wstring CMap::FindRoute(CBaseEpisod* episod) {
    // A search without a start must not leave the last target for the hint to read.
    mRouteSteps = 0;
    mTargetLocation = -1;
    // The search relies on the Known and action flags, so they are refreshed first.
    UpdateLocations(episod);
    mOpen.clear();
    mClosed.clear();
    CBaseBack* back = episod ? episod->GetCurrentBack() : nullptr;
    if (!back) {
        return std::wstring();
    }
    int start = -1;
    for (int i = 0; i < static_cast<int>(mLocations.size()); ++i) {
        if (mLocations[i].Name + L".xml" == back->GetName()) {
            start = i;
        }
    }
    if (start < 0) {
        return std::wstring();
    }
    // The reference stays valid to the end because the search never adds to mLocations.
    SMapLocation& first = mLocations[start];
    first.G = 0.0f;
    first.H = 1.0f;
    first.RouteParent = -1;
    first.F = first.H + first.G;
    mOpen.push_back(start);

    int target = -1;
    while (target < 0 && !mOpen.empty()) {
        const int node = PopBestOpen();
        AddToClosed(node);
        const std::vector<SMapNeighbour>& links = mLocations[node].Neighbours;
        for (size_t k = 0; k < links.size() && target < 0; ++k) {
            // Locations the player has not opened are neither targets nor ways through.
            if (!IsLocationKnown(links[k].Name)) {
                continue;
            }
            const int m = LastLocationNamed(links[k].Name);
            if (m < 0 || IsClosed(m)) {
                continue;
            }
            AddToOpen(m);
            SMapLocation& next = mLocations[m];
            next.RouteParent = node;
            // G builds on the F of the node before it, so F grows by 2 per link: 1 at the start, 3
            // for its neighbours, 5 for theirs.
            next.G = mLocations[node].F + 1.0f;
            next.H = 1.0f;
            next.F = next.G + next.H;
            if (LocationHasActions(links[k].Name) != 0) {
                target = m;
            }
        }
    }
    if (target < 0) {
        return std::wstring();
    }
    mTargetLocation = LastLocationNamed(mLocations[target].Name);
    int node = target;
    // Bounded by the table size: re-linked parents could in principle form a cycle.
    for (int guard = 0; guard <= static_cast<int>(mLocations.size()); ++guard) {
        const int parent = mLocations[node].RouteParent;
        if (parent == start || parent < 0) {
            break;
        }
        // Counts the links after the first one. For start, A, B, C the walk goes from C to B to A
        // and stops with 2 steps; a target next to the start gives 0. The node left over is the
        // first stop, whose portal is returned.
        ++mRouteSteps;
        node = parent;
    }
    for (const SMapNeighbour& link : first.Neighbours) {
        if (link.Name == mLocations[node].Name) {
            return link.Portal;
        }
    }
    return std::wstring();
}
