// The map's location table on hostile bytes: the Level reader (defaults, links before and
// after the parent, more than the table holds), then the flags, the walk of ParentBack
// links (loops and dead ends included) and the route search from every location.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Interface/Map.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/MapDoubles.h"

namespace {

using CFuzzBack = testing_support::CMapBackDouble;
using CFuzzEpisod = testing_support::CMapEpisodDouble;

// Work left where the name's length is odd: some locations busy, some not.
class CFuzzMap : public CMap {
public:
    using CMap::CMap;

protected:
    int BackHasHintTargets(CBaseBack* back) override { return back->GetName().size() % 2; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qmxgame::CGameCore core;
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"Map.xml")) {
        return 0;
    }
    CFuzzMap map(&core, nullptr);
    map.ReadLocations(document.RootElement());
    const std::vector<SMapLocation>& locations = map.GetLocations();
    if (locations.size() > CMap::kMaxLocations) {
        __builtin_trap();
    }

    CurrentUser = SUserInfo{};
    CurrentUser.GamePart = static_cast<int>(size % 4) - 1;
    CFuzzEpisod episod;
    // Backs for the locations the search starts from; they also answer for work left.
    const size_t starts = locations.size() < 12 ? locations.size() : 12;
    std::vector<std::unique_ptr<CFuzzBack>> backs;
    for (size_t i = 0; i < locations.size(); ++i) {
        // Two of three locations opened, so the search meets unknown links too.
        if (i % 3 != 2) {
            CurrentUser.MapLocations.push_back(locations[i].Name);
        }
        if (i < starts) {
            backs.push_back(std::make_unique<CFuzzBack>(&core, locations[i].Name));
            episod.backs.push_back(backs.back().get());
        }
    }
    map.UpdateLocations(&episod);

    for (size_t i = 0; i < starts; ++i) {
        map.SetCurrentLocation(locations[i].LevelPath);
        map.SetCurrentLocationByName(locations[i].ParentBack);
        episod.current = backs[i].get();
        map.FindRoute(&episod);
        const int target = map.GetTargetLocation();
        if (target < -1 || target >= static_cast<int>(locations.size()) ||
            map.GetRouteSteps() < 0 || map.GetRouteSteps() > static_cast<int>(locations.size())) {
            __builtin_trap();
        }
        map.ResetArrowTarget();
    }
    CurrentUser = SUserInfo{};
    return 0;
}
