#pragma once
// Reader of the model files (".qmxm" models, ".qmxt" click meshes, ".qmxp" point models):
// glTF 2.0, JSON or binary, with the buffers embedded or beside the file. Every named node
// with a mesh is a model; its primitives are the parts; its global matrix is the stored
// transform; POINTS primitives give points in file order. Coordinates are the scene's
// (X right, Y height towards the camera, Z up the screen); nothing is converted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qmxcore/RenderTypes.h"
#include "qmxmath/AABBox3.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {

struct SModelPart {
    int primitiveType = kPrimTriangleList;
    std::vector<SVertexXYZDiffuseTex1> vertices;
    std::vector<uint32_t> indices;  // empty: not indexed
    std::wstring texture;           // image file named by the part's material, or empty
};

struct SModelNode {
    std::wstring name;
    qmxmath::Mat4 transform;  // global matrix of the node
    qmxmath::AABBox3 box;     // of the vertices and points, in the node's own space
    std::vector<SModelPart> parts;
    std::vector<qmxmath::Vec3> points;  // POINTS primitives, in order
};

struct SModelFile {
    std::vector<SModelNode> nodes;
    // The node of that name ignoring case; null when none.
    const SModelNode* Find(const std::wstring& name) const;
};

// The most a model file (or a buffer file beside it) may hold: the 2^24 elements a file may
// give, at four floats the widest, with room for the description. A larger one is not read.
constexpr size_t kMaxModelFileBytes = (size_t{16} << 24) + (size_t{1} << 20);

// Reads external buffers (uri relative to the model file); false when missing.
using ModelBufferReader = std::function<bool(const std::string& uri, std::vector<uint8_t>&)>;

// Parses a model file held in memory. False with a message on anything malformed: bad
// JSON or binary container, missing buffers, views or accessors out of range, indices past
// the vertices, unsupported component types.
bool ParseModelFile(const uint8_t* data, size_t size, const ModelBufferReader& readBuffer,
                    SModelFile& out, std::string& error);

}  // namespace qmxcore
