// Episodes: logic.xml, the episode XML files with their includes, and the binary cache.
#include <unordered_set>
#include <vector>

#include "LoadingStep.h"
#include "Logic/ActionBinary.h"
#include "Logic/EpisodCache.h"
#include "Logic/Logic.h"
#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

using qmxcore::CBinaryReader;
using qmxcore::ELogSeverity;

namespace {

constexpr const char* kLogicEpisodesSource = "Source/Logic/Logic";
constexpr const wchar_t* kEpisodesFolder = L"DataLoc\\Episodes\\";

// Fewest bytes of a back record and a region record, for bounding their counts.
constexpr size_t kBackRecordMin = 2 + kEpisodCacheHeaderBytes + 2 + 4 + 4 + 4 + 4;
// One term for each read in the region loop of LoadEpisodDat: name, beginning, end and action map,
// 2 + 4 + 4 + 4 = 14 bytes. A change to the record layout must change this sum too.
constexpr size_t kRegionRecordMin = 2 + 4 + 4 + 4;
// The key and the record count that open each group in LoadActionsDat, 6 bytes.
constexpr size_t kGroupMin = 2 + 4;

// Include names compare like file names on the game's own platform: any slash, A-Z case.
std::wstring IncludeKey(const std::wstring& file) {
    return qmxcore::ToLowerAscii(platform::NormalizeSeparators(file));
}

int ReadValue(const TiXmlElement* parent, const char* tag) {
    const TiXmlElement* element = qmxxml::FirstChildElementUpper(parent, tag);
    // A missing element and an element without Value both read as 0, so callers cannot tell them
    // apart.
    return element != nullptr ? qmxxml::GetAttributeInt(element, "Value", 0) : 0;
}

// Scene counters as the XML gives them: the end counter is never below 0 and the
// beginning counter is a flag.
int EndCounter(const TiXmlElement* parent) {
    const int value = ReadValue(parent, "End");
    return value < 1 ? 0 : value;
}
int BegFlag(const TiXmlElement* parent) {
    return ReadValue(parent, "Beg") != 0 ? 1 : 0;
}

}  // namespace

// Fails when the document cannot be loaded or LoadEpisodes is stopped. A document without a Logic
// element counts as success and leaves no episodes.
bool CLogic::LoadLogic(const std::wstring& path) {
    ClearEpisodData();
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path)) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                            L"Load file xml %s info sadanies.", path.c_str());
        return false;
    }
    const TiXmlElement* logic = qmxxml::FirstChildElementUpper(&document, "Logic");
    if (logic == nullptr)
        return true;
    return LoadEpisodes(logic);
}

// Fills EpisodData from the Episode elements, trying the binary cache of each before its XML. An
// episode that cannot be read is passed over and does not make the result false; only a 0 from
// LoadingStep does, and then the episodes kept so far remain.
bool CLogic::LoadEpisodes(const TiXmlElement* logic) {
    ClearEpisodData();
    if (LoadingStep() == 0)
        return false;
    const TiXmlElement* episodes =
        logic != nullptr ? qmxxml::FirstChildElementUpper(logic, "Episodes") : nullptr;
    if (episodes == nullptr)
        return true;
    for (const TiXmlElement* e = qmxxml::IterateChildrenElementUpper(episodes, "Episode", nullptr);
         e != nullptr; e = qmxxml::IterateChildrenElementUpper(episodes, "Episode", e)) {
        if (!qmxxml::HasAttribute(e, "XML"))
            continue;
        const std::wstring xmlName = qmxxml::GetAttributeText(e, "XML");
        auto episod = std::make_unique<SEpisodData>();
        const std::wstring cacheName = GetEpisodCacheName(xmlName);
        std::vector<unsigned char> bytes;
        if (!cacheName.empty() && platform::ReadWholeFile(cacheName, bytes)) {
            CBinaryReader file(std::span<const uint8_t>(bytes.data(), bytes.size()));
            // When Skip fails the XML is used as well, just without the error line below.
            bool read = file.Skip(kEpisodCacheHeaderBytes);
            if (read && !LoadEpisodDat(&file, episod.get())) {
                qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                                    L"Fail to load objects from file %s", cacheName.c_str());
                read = false;
            }
            if (read) {
                // The result is ignored on purpose of flow: an episode without scenes or with a
                // name already taken is dropped, and the loop goes on to the next.
                KeepEpisod(std::move(episod), L"Episod %s loaded from DAT");
            } else {
                // What the failed read left behind goes; the XML gives the whole record.
                *episod = SEpisodData();
                LoadEpisodFromXml(xmlName, std::move(episod));
            }
        } else {
            LoadEpisodFromXml(xmlName, std::move(episod));
        }
        if (LoadingStep() == 0)
            return false;
    }
    return true;
}

// Takes ownership of the record and files it under its own name; a refused record is destroyed.
// The road text is a format string and must hold exactly one %s, for the name.
bool CLogic::KeepEpisod(std::unique_ptr<SEpisodData> episod, const wchar_t* road) {
    // An episode without any scene is nothing to play.
    if (episod->State.SadanieInfos.empty())
        return false;
    // Copied because the log line needs the name after the record was handed to the map, and a
    // refused duplicate may already be gone by then.
    const std::wstring name = episod->Name;
    // The first episode of a name stays; the road is logged either way.
    const bool kept = EpisodData.emplace(name, std::move(episod)).second;
    qmxcore::LogMessage(ELogSeverity::Info, kLogicEpisodesSource, __LINE__, road, name.c_str());
    return kept;
}

// Reads the file as a main file, which must carry the episode's Name, and passes the result to
// KeepEpisod. False means either that reading failed or that the record was not kept.
bool CLogic::LoadEpisodFromXml(const std::wstring& file, std::unique_ptr<SEpisodData> episod) {
    if (!LoadEpisodXml(file, episod.get(), true)) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                            L"Load episodes from file xml %s", file.c_str());
        return false;
    }
    return KeepEpisod(std::move(episod), L"Episod %s loaded from XML");
}

// Prepares the two sets of names used by the recursion. The first file is entered in filesRead
// here, while includeStack starts empty because LoadEpisodXmlNested pushes each file itself.
bool CLogic::LoadEpisodXml(const std::wstring& file, SEpisodData* episod, bool mainFile) {
    if (episod == nullptr)
        return false;
    std::vector<std::wstring> includeStack;
    std::unordered_set<std::wstring> filesRead{IncludeKey(file)};
    return LoadEpisodXmlNested(file, *episod, mainFile, includeStack, filesRead);
}

bool CLogic::LoadEpisodXmlNested(const std::wstring& file, SEpisodData& episod, bool mainFile,
                                 std::vector<std::wstring>& includeStack,
                                 std::unordered_set<std::wstring>& filesRead) {
    const std::wstring path = kEpisodesFolder + file;
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path)) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                            L"Load episodes file %s", path.c_str());
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr)
        return false;
    SLogicSaveInfo& state = episod.State;
    // Only the main file clears the state and names the episode. Doing this for an include would
    // wipe what was read before it.
    if (mainFile) {
        state.Clear();
        if (!qmxxml::HasAttribute(root, "Name"))
            return false;
        episod.Name = qmxxml::GetAttributeText(root, "Name");
        state.EpisodName = episod.Name;
        state.EpisodEnd = 0;
    }
    // An included file's End replaces the value read so far.
    if (const TiXmlElement* end = qmxxml::FirstChildElementUpper(root, "End")) {
        const int value = qmxxml::GetAttributeInt(end, "Value", 0);
        // The last End read wins: 2 in the main file and 5 in an include give 5, and a negative
        // value becomes 0. A file without End leaves the value alone.
        state.EpisodEnd = value < 0 ? 0 : value;
    }
    // Passing mainFile as the clear argument empties the action map for the main file only;
    // includes add to it.
    LoadSadanieActions(root, state.ActionStore.Actions, file, mainFile,
                       &state.ActionStore.FileActionNames);

    // From here to the matching pop_back the file counts as open, so the stack holds the chain
    // from the main file down to this one. Leaving the function between the two would make later
    // files look nested in this one.
    includeStack.push_back(IncludeKey(file));
    for (const TiXmlElement* level = qmxxml::IterateChildrenElementUpper(root, "Level", nullptr);
         level != nullptr; level = qmxxml::IterateChildrenElementUpper(root, "Level", level)) {
        if (!qmxxml::HasAttribute(level, "File"))
            continue;
        const std::wstring include = qmxxml::GetAttributeText(level, "File");
        // A file that includes itself, directly or through others, would never end.
        bool repeat = false;
        for (const std::wstring& open : includeStack)
            repeat = repeat || open == IncludeKey(include);
        // Open files are also in filesRead, so that check would stop a cycle too. Testing here
        // first is what gets a cycle reported as an error and not as a mere repeated include.
        if (repeat) {
            qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                                L"Episode file %s includes %s, which is already being read; "
                                L"include skipped.",
                                file.c_str(), include.c_str());
            continue;
        }
        // The current file is already on the stack, so the main file counts as one level. With a
        // limit of 3, main, a and b would be read and the includes of b skipped.
        if (static_cast<int>(includeStack.size()) >= kMaxIncludeDepth) {
            qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                                L"Episode file %s includes %s deeper than %d files; include "
                                L"skipped.",
                                file.c_str(), include.c_str(), kMaxIncludeDepth);
            continue;
        }
        // A file named again and again by the files it includes would be read a number of
        // times that grows with the depth; its first reading gave all it has.
        if (!filesRead.insert(IncludeKey(include)).second) {
            // A name enters filesRead before its file is opened, so a file that failed to load is
            // not tried again when another file includes it.
            qmxcore::LogMessage(ELogSeverity::Warning, kLogicEpisodesSource, __LINE__,
                                L"Episode file %s includes %s, which was already read; "
                                L"include skipped.",
                                file.c_str(), include.c_str());
            continue;
        }
        // A broken include does not fail the file that names it.
        LoadEpisodXmlNested(include, episod, false, includeStack, filesRead);
    }
    includeStack.pop_back();

    // Reading these after the includes is what gives an included file's scenes precedence over
    // scenes of the same name here.
    for (const TiXmlElement* back = qmxxml::IterateChildrenElementUpper(root, "Back", nullptr);
         back != nullptr; back = qmxxml::IterateChildrenElementUpper(root, "Back", back)) {
        if (qmxxml::HasAttribute(back, "Name"))
            LoadEpisodBack(back, file, episod);
    }
    return true;
}

// Splits one Back element into two records under the same name: counters and source file go to
// SadanieInfos, actions to the action store. Regions are split the same way, between the counter
// maps inside the scene's info and the Regions of its store.
void CLogic::LoadEpisodBack(const TiXmlElement* back, const std::wstring& file,
                            SEpisodData& episod) {
    const std::wstring name = qmxxml::GetAttributeText(back, "Name");
    SSadanieInfo info;
    info.SourceFile = file;
    info.End = EndCounter(back);
    info.Beg = BegFlag(back);
    SBackActionStore store;
    // No file list is passed, so FileActionNames covers the actions of the episode itself and not
    // those of scenes or regions.
    LoadSadanieActions(back, store.Actions, file, true);
    for (const TiXmlElement* region = qmxxml::IterateChildrenElementUpper(back, "Region", nullptr);
         region != nullptr; region = qmxxml::IterateChildrenElementUpper(back, "Region", region)) {
        const std::wstring regionName = qmxxml::GetAttributeText(region, "Name");
        if (regionName.empty())
            continue;
        // Each named region gets its counters, but an entry in store.Regions only if it has
        // actions. Code that looks a region up there must expect to find none.
        info.RegionEnd.emplace(regionName, EndCounter(region));
        info.RegionBeg.emplace(regionName, BegFlag(region));
        SRegionActionStore regionStore;
        LoadSadanieActions(region, regionStore.Actions, file, true);
        if (!regionStore.Actions.empty())
            store.Regions.emplace(regionName, std::move(regionStore));
    }
    SLogicSaveInfo& state = episod.State;
    // The first definition of a back wins, whichever file it came from.
    state.SadanieInfos.emplace(name, std::move(info));
    state.ActionStore.Backs.emplace(name, std::move(store));
}

// Reads the cached form of an episode, field by field in a fixed order, into the same structures
// the XML reader fills. A failed read returns false at once and leaves the record half filled, so
// the caller must discard it, as LoadEpisodes does before turning to the XML.
bool CLogic::LoadEpisodDat(CBinaryReader* file, SEpisodData* episod) {
    if (file == nullptr) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                            L"CLogic. Null pointer to binary file!!!");
        return false;
    }
    if (episod == nullptr) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicEpisodesSource, __LINE__,
                            L"CLogic. Null pointer to episod object!!!");
        return false;
    }
    SLogicSaveInfo& state = episod->State;
    state.Clear();
    int32_t end = 0;
    if (!file->ReadLine(episod->Name) || !file->ReadInt32(end))
        return false;
    state.EpisodName = episod->Name;
    state.EpisodEnd = end < 0 ? 0 : end;
    if (!LoadActionsDat(file, state.ActionStore.Actions, state.ActionStore.FileActionNames))
        return false;
    int32_t backs = 0;
    // The minimum record size lets the count be held against the data, so a damaged count does not
    // drive the loop.
    if (!file->ReadCount(backs, kBackRecordMin))
        return false;
    for (int32_t b = 0; b < backs; ++b) {
        SSadanieInfo info;
        std::wstring name;
        int32_t beg = 0;
        // Each scene carries a header of its own between the source file and the name, and the
        // beginning counter precedes the end counter. kBackRecordMin adds up these fields in the
        // same order.
        if (!file->ReadLine(info.SourceFile) || !file->Skip(kEpisodCacheHeaderBytes) ||
            !file->ReadLine(name) || !file->ReadInt32(beg) || !file->ReadInt32(info.End))
            return false;
        info.Beg = beg;  // kept as stored, unlike the XML's flag
        SBackActionStore store;
        int32_t regions = 0;
        if (!LoadActionMapBinary(*file, store.Actions) ||
            !file->ReadCount(regions, kRegionRecordMin))
            return false;
        for (int32_t r = 0; r < regions; ++r) {
            std::wstring regionName;
            int32_t regionBeg = 0;
            int32_t regionEnd = 0;
            SRegionActionStore regionStore;
            if (!file->ReadLine(regionName) || !file->ReadInt32(regionBeg) ||
                !file->ReadInt32(regionEnd) || !LoadActionMapBinary(*file, regionStore.Actions))
                return false;
            // Brought to the same ranges as in the XML: a stored beginning of 5 becomes 1, and an
            // end of -2 becomes 0.
            info.RegionBeg.emplace(regionName, regionBeg != 0 ? 1 : 0);
            info.RegionEnd.emplace(regionName, regionEnd < 1 ? 0 : regionEnd);
            // Same rule as in LoadEpisodBack, so both sources leave out regions without actions.
            if (!regionStore.Actions.empty())
                store.Regions.emplace(regionName, std::move(regionStore));
        }
        state.SadanieInfos.emplace(name, std::move(info));
        state.ActionStore.Backs.emplace(name, std::move(store));
    }
    return true;
}

// Reads the episode's own actions, stored in groups. All groups feed one action map, while the
// names are gathered per group key. On failure the groups already read stay in both maps; the
// caller gives up the whole record.
bool CLogic::LoadActionsDat(CBinaryReader* file, TActionMap& actions,
                            TFileActionNames& fileActions) {
    if (file == nullptr)
        return false;
    int32_t groups = 0;
    if (!file->ReadCount(groups, kGroupMin))
        return false;
    for (int32_t g = 0; g < groups; ++g) {
        std::wstring key;
        int32_t count = 0;
        std::vector<std::wstring> names;
        if (!file->ReadLine(key) || !file->ReadCount(count, kActionRecordMinBytes) ||
            !LoadActionRecords(*file, count, true, actions, &names))
            return false;
        fileActions.emplace(key, std::move(names));  // an earlier list under the key stays
    }
    return true;
}

// Frees the records as well, so pointers obtained from FindEpisodData or TakeEpisodName must not
// be used after this.
void CLogic::ClearEpisodData() {
    EpisodData.clear();
}

// Appends to names without clearing it first. An unknown episode adds nothing.
void CLogic::GetEpisodBackNames(const std::wstring& name, std::vector<std::wstring>& names) const {
    const SEpisodData* episod = FindEpisodData(name);
    if (episod == nullptr)
        return;
    for (const auto& entry : episod->State.SadanieInfos)
        names.push_back(entry.first);
}

// Returns null for an unknown name. The record stays owned by EpisodData, so the caller must not
// delete it.
const SEpisodData* CLogic::FindEpisodData(const std::wstring& name) const {
    const auto found = EpisodData.find(name);
    return found != EpisodData.end() ? found->second.get() : nullptr;
}
