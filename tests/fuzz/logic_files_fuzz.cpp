// The story's XML files as a modder may leave them: "logic.xml", the episode files with
// their includes and action lists, "predmets.xml" and "hog_predmets.xml". They sit in a
// small install folder; the first byte picks which file the first part of the input
// replaces, each further part (cut at byte 0x01) replaces the next file, so includes
// between fuzzed files are fuzzed too. A file the input does not give is absent, but for
// "logic.xml", which keeps the demo's text so the demo's episode is always asked for.
// Whatever the cache writer makes of an episode must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "Logic/EpisodCache.h"
#include "Logic/EpisodCacheWriter.h"
#include "Logic/Logic.h"
#include "qmxcore/BinaryStream.h"
#include "qmxcore/DebugLog.h"

namespace {

struct SSlot {
    const char* path;  // below the install folder
    std::string demo;  // what the file holds when the input does not give it
};

std::vector<SSlot>& Slots() {
    static std::vector<SSlot> slots = [] {
        std::vector<SSlot> made = {
            {"Data/Logic/logic.xml", ""},
            {"DataLoc/Episodes/ep1_wharf.xml", ""},
            {"DataLoc/Episodes/wharf_common.xml", ""},
            {"DataLoc/Episodes/extra.xml", ""},
            {"Data/Logic/predmets.xml", ""},
            {"Data/Logic/hog_predmets.xml", ""},
        };
        made.front().demo = fuzzsupport::SourceFile(made.front().path);
        return made;
    }();
    return slots;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const fuzzsupport::CInScratch inScratch;
    qmxcore::CoreLog().ClearEntries();
    std::vector<SSlot>& slots = Slots();
    std::vector<std::string_view> files(slots.size());
    std::vector<bool> fuzzed(slots.size(), false);
    const std::vector<std::string_view> parts = fuzzsupport::SplitInput(data + 1, size - 1);
    for (size_t i = 0; i < parts.size() && i < slots.size(); ++i) {
        const size_t slot = (data[0] + i) % slots.size();
        files[slot] = parts[i];
        fuzzed[slot] = true;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string_view bytes = fuzzed[i] ? files[i] : std::string_view(slots[i].demo);
        if (!fuzzed[i] && bytes.empty())
            fuzzsupport::RemoveFile(slots[i].path);
        else
            fuzzsupport::WriteFile(slots[i].path, bytes);
    }

    CLogic logic;
    logic.LoadLogic(L"Data\\Logic\\logic.xml");
    logic.LoadPredmets(L"Data\\Logic\\predmets.xml");
    logic.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml");

    for (const wchar_t* episode : {L"ep1_wharf.xml", L"extra.xml"}) {
        std::vector<uint8_t> cache;
        std::wstring problem;
        if (!BuildEpisodCache(episode, cache, problem))
            continue;
        qmxcore::CBinaryReader reader(std::span<const uint8_t>(cache.data(), cache.size()));
        SEpisodData read;
        Check(reader.Skip(kEpisodCacheHeaderBytes) && logic.LoadEpisodDat(&reader, &read));
    }
    return 0;
}
