// The loaders of the records embedded in a profile, chosen by the first byte: object
// states, scene states, game-state store, action states. Whatever one accepts must save
// and load back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Player/SActionStore.h"
#include "Player/SBackSaveInfo.h"
#include "Player/SBaseSaveInfo.h"
#include "Player/SLogicSaveInfo.h"

namespace {

// Loads a record, saves it, loads that save into a fresh record and saves again; the two saves
// must match byte for byte. The input is not compared with the first save, because the first load
// may leave bytes unread. Refused input is a normal end, but a record that loaded and then cannot
// be saved aborts.
template <class Record, class Load, class Save>
void RoundTrip(const uint8_t* data, size_t size, Load load, Save save) {
    Record record;
    qmxcore::CBinaryReader in({data, size});
    if (!load(record, in))
        return;
    qmxcore::CBinaryWriter first;
    if (!save(record, first))
        std::abort();
    Record again;
    qmxcore::CBinaryReader reread(first.Bytes());
    // The second load must also use up the whole save: a leftover byte means that Load and Save
    // disagree on the record's length.
    if (!load(again, reread) || !reread.AtEnd())
        std::abort();
    qmxcore::CBinaryWriter second;
    save(again, second);
    if (second.Bytes() != first.Bytes())
        std::abort();
}

template <class Record>
void Plain(const uint8_t* data, size_t size) {
    RoundTrip<Record>(
        data, size, [](Record& r, qmxcore::CBinaryReader& in) { return r.Load(in); },
        [](const Record& r, qmxcore::CBinaryWriter& out) { return r.Save(out); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Read before data moves on; the size check above keeps this read and --size in bounds. A byte
    // of 6 gives 6 % 4 = 2, SLogicSaveInfo.
    const uint8_t kind = data[0];
    ++data;
    --size;
    switch (kind % 4) {
        case 0:
            Plain<SBaseSaveInfo>(data, size);
            break;
        case 1:
            Plain<SBackSaveInfo>(data, size);
            break;
        case 2:
            Plain<SLogicSaveInfo>(data, size);
            break;
        default:
            // SActionStore goes through LoadStates and SaveStates, so Plain, which calls Load and
            // Save, does not fit it.
            RoundTrip<SActionStore>(
                data, size,
                [](SActionStore& r, qmxcore::CBinaryReader& in) { return r.LoadStates(in); },
                [](const SActionStore& r, qmxcore::CBinaryWriter& out) {
                    return r.SaveStates(out);
                });
            break;
    }
    return 0;
}
