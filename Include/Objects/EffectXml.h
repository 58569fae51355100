#pragma once
// Readers the effects share for their property elements.
#include <cstdint>

#include "qmxmath/Vec3.h"

class TiXmlElement;

namespace qmxcore {
class CMesh;
class CRenderSystem;
}  // namespace qmxcore
namespace qmxgame {
class CGameCore;
}

// The attributes x, y and z of the element (each 0 when absent or malformed); (0, 0, 0)
// without the element.
qmxmath::Vec3 ReadVec3Attributes(const TiXmlElement* element);

// What a mesh effect's Load does first: the render system, the property element and the mesh
// its "NameModel" names (in "NameFile", else the scene's model file).
struct SEffectMeshLoad {
    qmxgame::CGameCore* core;
    const TiXmlElement* properties;
    const wchar_t* modelFile;
    uint32_t flags;
    int extra;
    // The effect's source for its log lines, and its own line for a mesh that does not load.
    const char* source;
    const wchar_t* meshError;
};

// The render system with `mesh` loaded; on a failure, logged as the effect's own at the
// caller's line, null with `result` set to what Load returns (E_FAIL without a render system,
// an element or its "NameModel"; 0 when the mesh does not load, `mesh` then null).
qmxcore::CRenderSystem* LoadEffectMesh(const SEffectMeshLoad& load, qmxcore::CMesh*& mesh,
                                       int& result, int line = __builtin_LINE());
