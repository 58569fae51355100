// The map's location table and its flags.
#include <algorithm>
#include <unordered_set>

#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

// The fallback covers both a missing child and a child without the attribute, so the caller need
// not tell the two apart.
std::wstring ChildAttribute(const TiXmlElement* level, const char* child, const char* name,
                            const std::wstring& fallback) {
    const TiXmlElement* element = qmxxml::FirstChildElementUpper(level, child);
    if (!element || !qmxxml::HasAttribute(element, name)) {
        return fallback;
    }
    return qmxxml::GetAttributeText(element, name, fallback.c_str());
}

// The fallback also goes to GetAttributeInt, so it serves for a missing child as well as for a
// child whose Value is not given.
int ChildValue(const TiXmlElement* level, const char* child, int fallback) {
    const TiXmlElement* element = qmxxml::FirstChildElementUpper(level, child);
    return element ? qmxxml::GetAttributeInt(element, "Value", fallback) : fallback;
}

}  // namespace

// Picture, Trigger and Effect are each optional. A load that returns 0 resets its pointer, so null
// means the location has no such object, and users of the three have to test for it.
void CMap::LoadLocationObjects(SMapLocation& loc, uint32_t flags) {
    // The bonus chapter's locations sit on the second map.
    const wchar_t* models = loc.Bonus == 0 ? L"V_map.QMXM" : L"V_mapCE.QMXM";
    const wchar_t* triangles = loc.Bonus == 0 ? L"V_map.QMXT" : L"V_mapCE.QMXT";
    loc.Picture = std::make_unique<qmxgame::CStaticObject3D>(mGameCore);
    if (loc.Picture->LoadModel(models, (loc.ModelName + L"_viz").c_str(), flags | 8, 0) == 0) {
        loc.Picture.reset();
    }
    loc.Trigger = std::make_unique<qmxgame::CTriangleObject3D>(mGameCore);
    if (loc.Trigger->LoadModel(triangles, (loc.ModelName + L"_T").c_str(), flags | 8, 0) == 0) {
        loc.Trigger.reset();
    }
    loc.Effect = std::make_unique<ParticleEngine::CParticleEffect>(mGameCore);
    if (loc.Effect->LoadEffect(L"Data\\Particles\\V_mapDeystviya", 0, nullptr, 11) == 0) {
        loc.Effect.reset();
    }
    // The effect has no position of its own in the table. It is moved onto the trigger, and
    // without a trigger it stays where loading left it.
    if (loc.Effect && loc.Trigger) {
        loc.Effect->SetPosition3D(loc.Trigger->GetPosition3D());
    }
}

// Needs a filled table. Without a text manager the display names stay as they are.
void CMap::ReadDisplayNames() {
    qmxgame::CTextManager* texts = GetGameCore() ? GetTextManager() : nullptr;
    if (!texts) {
        return;
    }
    for (SMapLocation& loc : mLocations) {
        if (loc.InMap != 0) {
            loc.DisplayName = texts->GetText(L"k_map", loc.Name);
        }
    }
}

void CMap::ReadLocations(const TiXmlElement* root, bool models, uint32_t flags) {
    // The open and closed lists hold indexes into mLocations, so they are emptied together with
    // it, and the last route's target and step count go too.
    mLocations.clear();
    mOpen.clear();
    mClosed.clear();
    mTargetLocation = -1;
    mRouteSteps = 0;
    if (!root) {
        return;
    }
    for (const TiXmlElement* level = qmxxml::IterateChildrenElementUpper(root, "Level", nullptr);
         level; level = qmxxml::IterateChildrenElementUpper(root, "Level", level)) {
        if (static_cast<int>(mLocations.size()) == kMaxLocations) {
            // The table has room for this many; the rest would overrun it.
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, __FILE__, __LINE__,
                                L"Map: more than %d Level elements, the rest are ignored",
                                kMaxLocations);
            break;
        }
        SMapLocation loc;
        loc.Name = qmxxml::GetAttributeText(level, "Name", L"");
        // The model name is settled in steps, later ones winning: Name, then the StrModel
        // attribute, then the Name of the Model child when InMap is 1.
        loc.ModelName = loc.Name;
        if (qmxxml::HasAttribute(level, "StrModel")) {
            loc.ModelName = qmxxml::GetAttributeText(level, "StrModel", L"");
        }
        loc.AtionBackOpen = qmxxml::GetAttributeText(level, "AtionBackOpen", L"");
        loc.Bonus = ChildValue(level, "Bonus", 0);
        loc.InMap = ChildValue(level, "InMap", 1);
        // The element itself is kept, not just its name, because the link loop starts after it.
        // With no ParentBack it is null and the loop starts at the first child.
        const TiXmlElement* parent = qmxxml::FirstChildElementUpper(level, "ParentBack");
        loc.ParentBack = ChildAttribute(level, "ParentBack", "Name", L"");
        // Links written before the parent are not read, as the format has it.
        for (const TiXmlElement* link = qmxxml::IterateChildrenElementUpper(level, "Sosed", parent);
             link; link = qmxxml::IterateChildrenElementUpper(level, "Sosed", link)) {
            loc.Neighbours.push_back({qmxxml::GetAttributeText(link, "Name", L""),
                                      qmxxml::GetAttributeText(link, "Portal", L"")});
        }
        if (loc.InMap == 1) {
            loc.ModelName = ChildAttribute(level, "Model", "Name", loc.ModelName);
            if (models && mGameCore) {
                LoadLocationObjects(loc, flags);
            }
        }
        loc.Hover = -1.0f;
        // Moved because the entry owns its loaded objects through unique pointers, which cannot be
        // copied.
        mLocations.push_back(std::move(loc));
    }
    ReadDisplayNames();
    for (SMapLocation& loc : mLocations) {
        loc.Known = 0;
        loc.HasActions = 0;
        loc.Current = 0;
        // This path is the key that ties a location to its level: UpdateLocations compares it with
        // the back's xml path and SetCurrentLocation with the file it is given. A location named
        // Cave gets Data\Level\Cave.xml.
        loc.LevelPath = L"Data\\Level\\" + loc.Name + L".xml";
    }
    // The index stores positions in mLocations, so it is built once the table is complete.
    IndexNames();
}

// A name may occur more than once, so both its first and last positions are kept. Names A, B, A
// give A first 0 and last 2. IsLocationKnown reads the first, LastLocationNamed the last.
void CMap::IndexNames() {
    mByName.clear();
    mActionsByName.clear();
    for (int i = 0; i < static_cast<int>(mLocations.size()); ++i) {
        SNamed& named = mByName[mLocations[i].Name];
        // A new entry must start with a negative first, which is how it is told from one already
        // filled.
        if (named.first < 0) {
            named.first = i;
        }
        named.last = i;
    }
}

// The parent's name is marked along with the location's own, but the parent's HasActions flag is
// not. The passes in UpdateLocations turn marked names into flags.
void CMap::MarkHasActions(SMapLocation& loc) {
    loc.HasActions = 1;
    mActionsByName[loc.Name] = 1;
    mActionsByName[loc.ParentBack] = 1;
}

int CMap::BackHasHintTargets(CBaseBack* back) {
    return back != nullptr ? back->CollectHintTargets() : 0;
}

// Rebuilds the flags of every location from CurrentUser and the episode's backs. A null episode is
// allowed: no back is asked, and only the current location can then be marked.
void CMap::UpdateLocations(CBaseEpisod* episod) {
    mEpisod = episod;
    bool anyBackHasActions = false;
    int current = -1;
    const int mode = CurrentUser.GamePart;
    const std::unordered_set<std::wstring> opened(CurrentUser.MapLocations.begin(),
                                                  CurrentUser.MapLocations.end());
    std::vector<CBaseBack*> backs;
    // Paths are fetched once per back here, not once per location and back. A null back gets an
    // empty path so that both lists keep the same indexes.
    std::vector<std::wstring> backPaths;
    if (episod) {
        backs = episod->GetBacks();
        backPaths.reserve(backs.size());
        for (CBaseBack* back : backs) {
            backPaths.push_back(back ? back->GetXmlPath() : std::wstring());
        }
    }
    mActionsByName.clear();
    for (int i = 0; i < static_cast<int>(mLocations.size()); ++i) {
        SMapLocation& loc = mLocations[i];
        loc.Known = 0;
        loc.HasActions = 0;
        loc.Current = 0;
        loc.Shown = 1;
        // GamePart 0, 1 and -1 hide the bonus locations and 2 hides all others. Any other value
        // leaves everything shown. Shown has no effect on the Known and HasActions flags.
        if ((mode == 0 || mode == 1 || mode == -1) && loc.Bonus != 0) {
            loc.Shown = 0;
        }
        if (mode == 2 && loc.Bonus == 0) {
            loc.Shown = 0;
        }
        if (opened.count(loc.Name) != 0) {
            loc.Known = 1;
        }
        if (loc.Name == CurrentUser.MapCurrentLocation) {
            loc.Current = 1;
            current = i;
        }
        if (episod && loc.Known) {
            for (size_t b = 0; b < backs.size(); ++b) {
                CBaseBack* back = backs[b];
                // The path is compared first, so hint targets are collected only from the back
                // that belongs to this location.
                if (back && backPaths[b] == loc.LevelPath && BackHasHintTargets(back) != 0) {
                    MarkHasActions(loc);
                    anyBackHasActions = true;
                }
            }
        }
    }
    // Two passes carry actions up two levels of parents whatever the table order. A
    // location's own flag counts in its name's, so flags only ever rise here.
    for (int pass = 0; pass < 2; ++pass) {
        for (SMapLocation& loc : mLocations) {
            // Take the table A, B, C, where C's parent is B and B's parent is A, and C has
            // targets. Marking C marks the name B. The first pass passes over A, then flags B and
            // marks the name A. The second pass flags A. Locations that are not known are left
            // out.
            if (loc.Known && loc.HasActions == 0 && LocationHasActions(loc.Name) != 0) {
                MarkHasActions(loc);
            }
        }
    }
    // The map always marks somewhere to go.
    if (!anyBackHasActions && current >= 0) {
        // Comes after the passes, so the parent of the current location gets its name marked but
        // not its flag.
        MarkHasActions(mLocations[current]);
    }
}

// Looking at the first entry is enough for a repeated name, since UpdateLocations sets Known by
// name. A name not in the table is not known.
bool CMap::IsLocationKnown(const std::wstring& name) const {
    const auto found = mByName.find(name);
    return found != mByName.end() && mLocations[found->second.first].Known != 0;
}

// Answers for the name, not for one entry, so it is also nonzero for a parent marked through one
// of its children.
int CMap::LocationHasActions(const std::wstring& name) const {
    const auto found = mActionsByName.find(name);
    return found != mActionsByName.end() ? found->second : 0;
}

// Takes the full level path. A location that is not on the map hands over to its nearest ancestor
// that is. Only CurrentUser changes here; the Current flags follow at the next UpdateLocations.
void CMap::SetCurrentLocation(const std::wstring& backFile) {
    for (const SMapLocation& loc : mLocations) {
        if (loc.LevelPath != backFile) {
            continue;
        }
        if (loc.InMap != 0) {
            CurrentUser.MapCurrentLocation = loc.Name;
        } else {
            SetCurrentLocationByName(loc.ParentBack);
        }
    }
}

void CMap::SetCurrentLocationByName(const std::wstring& name) {
    std::vector<std::wstring> chain;
    FollowParents(name, chain);
}

// Climbs from a name to the first ancestor with InMap set. If C and its parent B are off the map
// and B's parent A is on it, A becomes current.
void CMap::FollowParents(const std::wstring& name, std::vector<std::wstring>& chain) {
    // A chain of parents that loops, or never reaches a marked location, ends here and
    // leaves the current location as it was.
    if (std::find(chain.begin(), chain.end(), name) != chain.end() ||
        chain.size() > mLocations.size()) {
        return;
    }
    chain.push_back(name);
    for (const SMapLocation& loc : mLocations) {
        if (loc.Name != name) {
            continue;
        }
        if (loc.InMap != 0) {
            CurrentUser.MapCurrentLocation = loc.Name;
        } else {
            FollowParents(loc.ParentBack, chain);
        }
    }
    // The chain holds just the names on the path being climbed, so each entry of a repeated name
    // starts from the same path.
    chain.pop_back();
}
