// The episode cache reader on hostile bytes. Besides never crashing, whatever it reads and
// the writer accepts must come back the same through a second write and read: written
// bytes are compared, so NaN parameters compare too.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Logic/EpisodCache.h"
#include "Logic/EpisodCacheWriter.h"
#include "Logic/Logic.h"

namespace {

bool ReadCache(CLogic& logic, std::span<const uint8_t> bytes, SEpisodData& episod) {
    qmxcore::CBinaryReader file(bytes);
    return file.Skip(kEpisodCacheHeaderBytes) && logic.LoadEpisodDat(&file, &episod);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogic logic;
    SEpisodData episod;
    if (!ReadCache(logic, {data, size}, episod))
        return 0;
    qmxcore::CBinaryWriter first;
    std::wstring problem;
    if (!SaveEpisodDat(first, episod, problem))
        return 0;
    SEpisodData again;
    if (!ReadCache(logic, {first.Bytes().data(), first.Size()}, again))
        std::abort();
    qmxcore::CBinaryWriter second;
    if (!SaveEpisodDat(second, again, problem) || second.Bytes() != first.Bytes())
        std::abort();
    return 0;
}
