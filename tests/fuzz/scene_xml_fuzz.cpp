// A scene's logic file (the <Level> XML of a back) on hostile bytes. No crash, no hang;
// whatever it accepts, the binary twin written from it reads back to the same scene, the
// level's portal set included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFolder.h"
#include "Levels/BaseLevel.h"
#include "qmxcore/BinaryStream.h"
#include "qmxcore/DebugLog.h"

namespace {

bool ReadTwin(CBaseBack& back, const qmxcore::CBinaryWriter& out) {
    qmxcore::CBinaryReader reader(std::span<const uint8_t>(out.Bytes().data(), out.Size()));
    return reader.Skip(8) && back.LoadObjectsDat(&reader) != 0 &&
           back.LoadLogicInfoDat(&reader) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::CInScratch inScratch;
    static CBaseLevel first(nullptr);
    static CBaseLevel second(nullptr);
    first.Release();
    second.Release();
    qmxcore::CoreLog().ClearEntries();
    fuzzsupport::WriteFile("Data/Level/Back_Fuzz.xml",
                           std::string_view(reinterpret_cast<const char*>(data), size));
    if (first.LoadLogic(L"Data\\Level\\Back_Fuzz.xml") == 0)
        return 0;
    qmxcore::CBinaryWriter out;
    out.WriteBytes("LWBK\1\0\0\0", 8);
    if (first.SaveObjectsDat(&out) == 0 || first.SaveLogicInfoDat(&out) == 0)
        return 0;
    if (!ReadTwin(second, out) || first.GetNameIndex() != second.GetNameIndex() ||
        first.GetTriangleIndex() != second.GetTriangleIndex() ||
        first.GetSimpleLogic() != second.GetSimpleLogic() ||
        first.GetComplexLogic() != second.GetComplexLogic() ||
        first.GetRenderObjects().size() != second.GetRenderObjects().size() ||
        first.GetPortals() != second.GetPortals())
        __builtin_trap();
    return 0;
}
