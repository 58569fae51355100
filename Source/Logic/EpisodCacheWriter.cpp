// The cache's writer: it mirrors CLogic::LoadEpisodDat item by item.
#include <array>
#include <cstdio>
#include <set>

#include "Logic/ActionBinary.h"
#include "Logic/EpisodCache.h"
#include "Logic/EpisodCacheWriter.h"
#include "Logic/Logic.h"
#include "platform/Paths.h"
#include "qmxcore/Format.h"
#include "qmxxml/XmlUpper.h"

using qmxcore::CBinaryWriter;

namespace {

// Our caches start with this tag; the reader skips the header without looking at it.
constexpr std::array<uint8_t, kEpisodCacheHeaderBytes> kHeader = {'L', 'W', 'E', 'P', 1, 0, 0, 0};

// Always returns false, so a caller can set the problem and give up in a single return statement.
bool Refuse(std::wstring& problem, const wchar_t* what, const std::wstring& name) {
    problem = qmxcore::FormatWide(L"the cache cannot carry %s \"%s\"", what, name);
    return false;
}

// Gives the keys as a sorted set, so maps with different value types can be compared by their
// names alone.
template <class Map>
std::set<std::wstring> KeysOf(const Map& map) {
    std::set<std::wstring> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

// Writes the number of files, then for each file its name, its number of actions and the actions
// themselves. An action listed by two files is written twice.
bool SaveGlobalActions(CBinaryWriter& out, const SActionStore& store, std::wstring& problem) {
    // Every own action is written under each file that lists it; the reader rebuilds the
    // map from them, the first of a name staying, as the XML reader keeps it.
    std::set<std::wstring> listed;
    out.WriteInt32(static_cast<int32_t>(store.FileActionNames.size()));
    for (const auto& [file, names] : store.FileActionNames) {
        if (!WriteCacheLine(out, file))
            return Refuse(problem, L"the file name", file);
        out.WriteInt32(static_cast<int32_t>(names.size()));
        for (const std::wstring& name : names) {
            const auto found = store.Actions.find(name);
            // The key itself is not written, so an action stored under a key other than its own
            // name could not be put back under it.
            if (found == store.Actions.end() || found->second.Name != name)
                return Refuse(problem, L"the listed action", name);
            if (!SaveBinary(out, found->second))
                return Refuse(problem, L"the action", name);
            listed.insert(name);
        }
    }
    // An action outside every file list would be lost without a word, so the whole cache is
    // refused instead.
    for (const auto& entry : store.Actions)
        if (listed.count(entry.first) == 0)
            return Refuse(problem, L"the action no file lists", entry.first);
    return true;
}

// Writes one back: source file, a zeroed block, name, both counters, actions, then the regions.
// The reader takes the items in this order, so a change here needs the same change there.
bool SaveBack(CBinaryWriter& out, const std::wstring& name, const SSadanieInfo& info,
              const SBackActionStore& store, std::wstring& problem) {
    if (!WriteCacheLine(out, info.SourceFile))
        return Refuse(problem, L"the source file", info.SourceFile);
    // This block is as long as the file header. Leaving it out would shift everything that
    // follows.
    out.WriteBytes(std::array<uint8_t, kEpisodCacheHeaderBytes>{}.data(), kEpisodCacheHeaderBytes);
    if (!WriteCacheLine(out, name))
        return Refuse(problem, L"the back name", name);
    out.WriteInt32(info.Beg);
    out.WriteInt32(info.End);
    if (!SaveActionMapBinary(out, store.Actions))
        return Refuse(problem, L"an action of the back", name);
    // Regions come back as counters plus, when it has actions, a store: the two counter
    // maps must name the same regions, and every store one of them.
    const std::set<std::wstring> regions = KeysOf(info.RegionEnd);
    // Once the two sets are equal, the at() calls below find every region in both maps and cannot
    // throw.
    if (regions != KeysOf(info.RegionBeg))
        return Refuse(problem, L"unpaired region counters of the back", name);
    for (const auto& entry : store.Regions)
        if (regions.count(entry.first) == 0)
            return Refuse(problem, L"the region without counters", entry.first);
    out.WriteInt32(static_cast<int32_t>(regions.size()));
    for (const std::wstring& region : regions) {
        const int32_t beg = info.RegionBeg.at(region);
        const int32_t end = info.RegionEnd.at(region);
        // The begin counter may only be 0 or 1 and the end counter may not be negative. A pair of
        // 1 and 4 passes, while 2 and 4 is refused.
        if ((beg != 0 && beg != 1) || end < 0)
            return Refuse(problem, L"the counters of the region", region);
        if (!WriteCacheLine(out, region))
            return Refuse(problem, L"the region name", region);
        out.WriteInt32(beg);
        out.WriteInt32(end);
        const auto found = store.Regions.find(region);
        // A region without a store gets a 0 where the action map would stand. A store with no
        // actions is refused, since it would come back as no store at all.
        if (found == store.Regions.end()) {
            out.WriteInt32(0);
        } else if (found->second.Actions.empty() ||
                   !SaveActionMapBinary(out, found->second.Actions)) {
            return Refuse(problem, L"an action of the region", region);
        }
    }
    return true;
}

}  // namespace

// Writes the header, the episode's name and end counter, the global actions and then the backs. A
// refusal can come halfway, with part of the data already in the writer, so on false the caller
// must drop what was written.
bool SaveEpisodDat(CBinaryWriter& out, const SEpisodData& episod, std::wstring& problem) {
    const SLogicSaveInfo& state = episod.State;
    // The name is written only once, so the episode and its state have to agree on it.
    if (state.EpisodName != episod.Name)
        return Refuse(problem, L"an episode whose state has another name than", episod.Name);
    if (state.EpisodEnd < 0)
        return Refuse(problem, L"a negative end counter of the episode", episod.Name);
    out.WriteBytes(kHeader.data(), kHeader.size());
    if (!WriteCacheLine(out, episod.Name))
        return Refuse(problem, L"the episode name", episod.Name);
    out.WriteInt32(state.EpisodEnd);
    if (!SaveGlobalActions(out, state.ActionStore, problem))
        return false;
    // Counters and actions of a back are kept in two maps but written as one record. Equal key
    // sets also keep the at() in the loop below from throwing.
    if (KeysOf(state.SadanieInfos) != KeysOf(state.ActionStore.Backs))
        return Refuse(problem, L"backs without both counters and actions in", episod.Name);
    out.WriteInt32(static_cast<int32_t>(state.SadanieInfos.size()));
    for (const auto& [name, info] : state.SadanieInfos)
        if (!SaveBack(out, name, info, state.ActionStore.Backs.at(name), problem))
            return false;
    return true;
}

// Loads the XML into local objects and turns it into cache bytes in memory. The caller's bytes are
// replaced only on success; on false they are as before and problem tells why.
bool BuildEpisodCache(const std::wstring& xmlName, std::vector<uint8_t>& bytes,
                      std::wstring& problem) {
    CLogic logic;
    SEpisodData episod;
    if (!logic.LoadEpisodXml(xmlName, &episod, true)) {
        problem = L"the episode file cannot be read or has no Name";
        return false;
    }
    if (episod.State.SadanieInfos.empty()) {
        problem = L"the episode has no Back, so the game drops it";
        return false;
    }
    CBinaryWriter out;
    if (!SaveEpisodDat(out, episod, problem))
        return false;
    bytes = std::move(out.Bytes());
    return true;
}

// Everything is built before the file is opened, because "wb" empties an existing file: an episode
// that is refused leaves its old cache as it was. The path is filled in before opening, so the
// caller has it even when the open or the write fails.
bool WriteEpisodCache(const std::wstring& xmlName, std::wstring& cachePath, std::wstring& problem) {
    std::vector<uint8_t> bytes;
    if (!BuildEpisodCache(xmlName, bytes, problem))
        return false;
    cachePath = GetEpisodCacheName(xmlName);
    if (cachePath.empty()) {
        problem = L"the episode's name gives no cache name";
        return false;
    }
    std::FILE* file = platform::OpenFile(cachePath, "wb");
    if (file == nullptr) {
        problem = L"cannot open " + cachePath + L" for writing";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed even after a short write, so the handle is not leaked. The close is checked too,
    // because buffered bytes may fail only when they are flushed here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        problem = L"cannot write " + cachePath;
        return false;
    }
    return true;
}

// Appends to names without clearing it. False means only that the document could not be loaded; a
// file without Logic or Episodes gives true and adds nothing.
bool ListLogicEpisodes(const std::wstring& logicPath, std::vector<std::wstring>& names) {
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, logicPath))
        return false;
    const TiXmlElement* logic = qmxxml::FirstChildElementUpper(&document, "Logic");
    const TiXmlElement* episodes =
        logic != nullptr ? qmxxml::FirstChildElementUpper(logic, "Episodes") : nullptr;
    if (episodes == nullptr)
        return true;
    // Passing nullptr asks for the first Episode and passing e for the one after it. Entries
    // without an XML attribute are skipped.
    for (const TiXmlElement* e = qmxxml::IterateChildrenElementUpper(episodes, "Episode", nullptr);
         e != nullptr; e = qmxxml::IterateChildrenElementUpper(episodes, "Episode", e)) {
        if (qmxxml::HasAttribute(e, "XML"))
            names.push_back(qmxxml::GetAttributeText(e, "XML"));
    }
    return true;
}
