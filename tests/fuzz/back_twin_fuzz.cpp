// The scene twin's readers on arbitrary bytes: no crash, no hang, no hostile allocation;
// whatever they accept, the writers write back and the readers read again unchanged, the
// level's portal set included.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Levels/BaseLevel.h"
#include "qmxcore/BinaryStream.h"
#include "qmxcore/DebugLog.h"

namespace {

bool ReadTwin(CBaseBack& back, const uint8_t* data, size_t size) {
    qmxcore::CBinaryReader reader(std::span<const uint8_t>(data, size));
    if (!reader.Skip(8))
        return false;
    const bool objects = back.LoadObjectsDat(&reader) != 0;
    const bool logic = back.LoadLogicInfoDat(&reader) != 0;
    return objects && logic;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CBaseLevel first(nullptr);
    static CBaseLevel second(nullptr);
    first.Release();
    second.Release();
    qmxcore::CoreLog().ClearEntries();
    if (!ReadTwin(first, data, size))
        return 0;
    qmxcore::CBinaryWriter out;
    out.WriteBytes("LWBK\1\0\0\0", 8);
    if (first.SaveObjectsDat(&out) == 0 || first.SaveLogicInfoDat(&out) == 0)
        return 0;
    if (!ReadTwin(second, out.Bytes().data(), out.Size()) ||
        first.GetNameIndex() != second.GetNameIndex() ||
        first.GetTriangleIndex() != second.GetTriangleIndex() ||
        first.GetSimpleLogic() != second.GetSimpleLogic() ||
        first.GetComplexLogic() != second.GetComplexLogic() ||
        first.GetRenderObjects().size() != second.GetRenderObjects().size() ||
        first.GetPortals() != second.GetPortals())
        __builtin_trap();
    return 0;
}
