// Click meshes built from a model file on hostile bytes: the file is parsed as the scene
// loads it, a click mesh is made of one named model (or of all), and points are picked on
// it. Picking never reads outside the mesh and the triangles come in threes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Names of the demo's and the fixtures' click models; null takes every model.
const wchar_t* const kNames[] = {nullptr, L"T_brass_key", L"T_net_shed", L"T_Low", L"T_Slope"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const fuzzsupport::CInScratch inScratch;
    static qmxgame::CGameCore* core = new qmxgame::CGameCore;
    qmxcore::CoreLog().ClearEntries();
    // The parsed file is cached by path: forget the last input's.
    core->GetRenderSystem()->ReleaseModelFiles();
    fuzzsupport::WriteFile("click.qmxt",
                           std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::wstring path =
        qmxcore::FromUtf8((fuzzsupport::ScratchFolder() / "click.qmxt").string());
    qmxgame::CTriangleObject3D mesh(core);
    if (mesh.LoadModel(path.c_str(), kNames[data[0] % std::size(kNames)], 8, 0) != 1)
        return 0;
    if (mesh.GetWorldTriangles().size() % 3 != 0)
        std::abort();
    float height = 0.0f;
    for (float x = -700.0f; x <= 700.0f; x += 175.0f) {
        for (float z = -500.0f; z <= 500.0f; z += 125.0f)
            mesh.PickOrthoPointY(qmxmath::Vec3(x, 0.0f, z), height);
    }
    mesh.GetAreaXZ();
    return 0;
}
