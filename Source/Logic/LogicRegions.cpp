// The story's close-up regions by name.
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/WideText.h"

// The search ignores case and returns the first match in list order, or null when no region has
// the name.
CBaseRegion* CLogic::FindRegion(const std::wstring& name) const {
    for (CBaseRegion* region : Regions) {
        if (region != nullptr && qmxcore::EqualNoCase(region->GetName(), name))
            return region;
    }
    return nullptr;
}
