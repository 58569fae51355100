// The map's route search over 100 opened locations: a long chain with the only location
// to do at its far end, a 10 x 10 grid with it in the far corner, and a direct neighbour.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

// Times CMap::FindRoute over maps generated from adjacency lists. Chain or Grid makes the lists,
// MapXml turns them into the document the map reads, and RunRoute fills the player's record and
// runs the search from L0. Location i is called "L" plus i throughout, so the document, the opened
// locations and the target agree. CurrentUser is shared global state, so it is reset before and
// after a run.
class CBenchBack : public CBaseBack {
public:
    CBenchBack(qmxgame::CGameCore* core, const std::wstring& name) : CBaseBack(core) {
        SetName(name + L".xml");
    }
};

class CBenchEpisod : public CBaseEpisod {
public:
    // Not owned; RunRoute points it at a local back that outlives the timed loop.
    CBaseBack* current = nullptr;
    std::vector<CBaseBack*> GetBacks() override { return {}; }
    CBaseBack* GetCurrentBack() override { return current; }
};

std::string Name(int i) {
    return "L" + std::to_string(i);
}

// Links of location i: to every j in links[i].
std::string MapXml(const std::vector<std::vector<int>>& links) {
    std::string xml = "<Map>";
    for (size_t i = 0; i < links.size(); ++i) {
        xml += "<Level Name=\"" + Name(static_cast<int>(i)) + "\">";
        for (int j : links[i]) {
            xml += "<Sosed Name=\"" + Name(j) + "\" Portal=\"to" + Name(j) + "\"/>";
        }
        xml += "</Level>";
    }
    return xml + "</Map>";
}

// busy is the target's index in links and must be below links.size().
void RunRoute(benchmark::State& state, const std::vector<std::vector<int>>& links, int busy) {
    qmxgame::CGameCore core;
    CMap map(&core, nullptr);
    const std::string xml = MapXml(links);
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"Map.xml");
    map.ReadLocations(document.RootElement());
    CurrentUser = SUserInfo{};
    for (size_t i = 0; i < links.size(); ++i) {
        CurrentUser.MapLocations.push_back(qmxcore::FromUtf8(Name(static_cast<int>(i))));
    }
    // With no back busy, only the current location is marked: make the far one current
    // and start from the first.
    CurrentUser.MapCurrentLocation = qmxcore::FromUtf8(Name(busy));
    CBenchBack start(&core, L"L0");
    CBenchEpisod episod;
    episod.current = &start;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.FindRoute(&episod));
    }
    // Checked once, outside the timing, on what the last search left. The comparison relies on the
    // map numbering locations in document order.
    if (map.GetTargetLocation() != busy) {
        state.SkipWithError("route did not reach the far location");
    }
    CurrentUser = SUserInfo{};
}

// Both directions are listed; from 0 to 99 in a chain of 100 is 99 steps.
std::vector<std::vector<int>> Chain(int n) {
    std::vector<std::vector<int>> links(n);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            links[i].push_back(i - 1);
        if (i + 1 < n)
            links[i].push_back(i + 1);
    }
    return links;
}

// Cell (x, y) is index y * side + x, so with side 10 the far corner (9, 9) is 99, 18 steps from 0.
// The x checks keep 9 from linking to 10 in the next row.
std::vector<std::vector<int>> Grid(int side) {
    std::vector<std::vector<int>> links(side * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::vector<int>& l = links[y * side + x];
            if (x > 0)
                l.push_back(y * side + x - 1);
            if (x + 1 < side)
                l.push_back(y * side + x + 1);
            if (y > 0)
                l.push_back((y - 1) * side + x);
            if (y + 1 < side)
                l.push_back((y + 1) * side + x);
        }
    }
    return links;
}

void BM_FindRouteChain100(benchmark::State& state) {
    RunRoute(state, Chain(100), 99);
}
void BM_FindRouteGrid100(benchmark::State& state) {
    RunRoute(state, Grid(10), 99);
}
void BM_FindRouteNeighbour(benchmark::State& state) {
    RunRoute(state, Chain(100), 1);
}

}  // namespace

BENCHMARK(BM_FindRouteChain100);
BENCHMARK(BM_FindRouteGrid100);
BENCHMARK(BM_FindRouteNeighbour);
