/*
 * Turns a glTF file, binary or text, into a flat list of nodes holding triangle parts, loose
 * points, a box and a global transform. ParseModelFile lets tinygltf parse the bytes, with
 * callbacks that skip images and fetch external buffers through the caller's reader, then walks
 * the scene from its roots. VisitNode multiplies transforms down the tree and calls ReadPrimitive
 * for each primitive, which gets its numbers through ReadAccessor. The walk shares one SContext,
 * so the element budget and the error text span the file. Any failure returns false up the whole
 * chain and leaves no nodes.
 */
#include "qmxcore/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "qmxcore/TinyGltf.h"
#include "qmxcore/WideText.h"

namespace qmxcore {

namespace {

// Caps that keep a hostile file from making us allocate without end.
constexpr size_t kMaxElements = 1u << 22;
// All accessors read for one file together: nodes sharing a mesh each read it again.
constexpr size_t kMaxElementsPerFile = 1u << 24;
// Bounds the recursion of VisitNode. Roots are at depth 0, so depth 64 still passes and 65 is
// refused.
constexpr int kMaxNodeDepth = 64;

// Holds references to locals of ParseModelFile and must not outlive that call. Since elementsRead
// is a reference, it can be advanced even through the const SContext the readers receive.
struct SContext {
    const tinygltf::Model& model;
    std::string& error;
    size_t& elementsRead;
};

// Returns false so that a caller can set the message and leave in one statement. The message
// replaces what error held.
bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

// 0 stands for a type not read here, such as a matrix; ReadAccessor turns it into an error.
size_t ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

size_t ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Reads an accessor as floats (normalized integers scaled to 0..1) or as unsigned ints,
// after checking that every element lies inside its buffer.
bool ReadAccessor(const SContext& ctx, int index, size_t wantComponents, bool asIndices,
                  std::vector<float>& floats, std::vector<uint32_t>& ints) {
    const tinygltf::Model& model = ctx.model;
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
        return Fail(ctx.error, "accessor index out of range");
    }
    const tinygltf::Accessor& accessor = model.accessors[index];
    if (accessor.sparse.isSparse) {
        return Fail(ctx.error, "sparse accessors are not supported");
    }
    const size_t components = ComponentCount(accessor.type);
    const size_t componentSize = ComponentSize(accessor.componentType);
    if (components == 0 || componentSize == 0) {
        return Fail(ctx.error, "accessor of unknown type");
    }
    // A wantComponents of 0 would accept any supported count. Callers pass the exact number, as
    // they step through the flat result by it.
    if (wantComponents != 0 && components != wantComponents) {
        return Fail(ctx.error, "accessor with the wrong number of components");
    }
    // The subtraction cannot wrap, because elementsRead grows only after this check and so stays
    // within the file cap. With 16,000,000 elements already read, 777,216 remain, and an accessor
    // of 800,000 is refused although it is under the single-accessor cap.
    if (accessor.count > kMaxElements || accessor.count > kMaxElementsPerFile - ctx.elementsRead) {
        return Fail(ctx.error, "accessor too large");
    }
    ctx.elementsRead += accessor.count;
    if (accessor.bufferView < 0 ||
        static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        return Fail(ctx.error, "buffer view index out of range");
    }
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
        return Fail(ctx.error, "buffer index out of range");
    }
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
    const size_t elementSize = components * componentSize;
    // A stride of 0 means tightly packed elements. A VEC3 of floats then advances 12 bytes;
    // interleaved with a VEC2 of floats it would advance 20.
    const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    if (stride < elementSize) {
        return Fail(ctx.error, "buffer view stride smaller than its element");
    }
    // view.byteOffset + view.byteLength within the buffer; accessor range within the view.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
        return Fail(ctx.error, "buffer view past the end of its buffer");
    }
    const size_t count = accessor.count;
    // An empty accessor skips this, as count - 1 would wrap. The last element needs only its own
    // bytes, not a full stride: three 12-byte elements at stride 20 need 2 * 20 + 12 = 52 bytes,
    // not 60.
    if (count > 0) {
        const size_t needed = accessor.byteOffset + (count - 1) * stride + elementSize;
        if (accessor.byteOffset > view.byteLength || needed > view.byteLength ||
            needed < accessor.byteOffset) {
            return Fail(ctx.error, "accessor past the end of its buffer view");
        }
    }
    const unsigned char* base = data.data() + view.byteOffset + accessor.byteOffset;
    // The switch below fills raw only for the unsigned types, so any other type would yield
    // indices of 0 if it were let through.
    if (asIndices) {
        if (components != 1 || accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
            accessor.componentType == TINYGLTF_COMPONENT_TYPE_BYTE ||
            accessor.componentType == TINYGLTF_COMPONENT_TYPE_SHORT) {
            return Fail(ctx.error, "indices must be unsigned integers");
        }
        // Only the requested form is resized and filled; the other vector is left as it came,
        // which is why callers can pass a dummy.
        ints.resize(count);
    } else {
        floats.resize(count * components);
    }
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* element = base + i * stride;
        for (size_t c = 0; c < components; ++c) {
            const unsigned char* p = element + c * componentSize;
            double value = 0.0;
            uint32_t raw = 0;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f;
                    // Copied bytewise because p need not be aligned for a float; the wider integer
                    // cases do the same.
                    std::memcpy(&f, p, 4);
                    value = f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    raw = p[0];
                    value = accessor.normalized ? raw / 255.0 : raw;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const int8_t s = static_cast<int8_t>(p[0]);
                    // Signed bytes reach one step further down than up: -128 / 127 is about
                    // -1.008, so the result is held at -1. The 16-bit case does the same for
                    // -32768.
                    value = accessor.normalized ? std::max(s / 127.0, -1.0) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t u;
                    std::memcpy(&u, p, 2);
                    raw = u;
                    value = accessor.normalized ? raw / 65535.0 : raw;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, p, 2);
                    value = accessor.normalized ? std::max(s / 32767.0, -1.0) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&raw, p, 4);
                    value = raw;
                    break;
                default:
                    break;
            }
            if (asIndices) {
                ints[i] = raw;
            } else {
                // Only float components can fail this. A NaN let through would spread into the
                // bounding box and would pass unchanged through the clamp in PackArgb.
                if (!std::isfinite(value)) {
                    return Fail(ctx.error, "accessor holds a value that is not a number");
                }
                floats[i * components + c] = static_cast<float>(value);
            }
        }
    }
    return true;
}

// Each channel is clamped to 0..1, then rounded to the nearest byte with halves going up. Red 1
// with alpha 0.5 gives 127.5, so 128, and packs to 0x80FF0000.
uint32_t PackArgb(float r, float g, float b, float a) {
    auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Follows material, texture and image to the image's uri. A missing or out-of-range link gives an
// empty name instead of an error, so the geometry still loads.
std::wstring TextureOfMaterial(const tinygltf::Model& model, int materialIndex) {
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= model.materials.size()) {
        return {};
    }
    const int textureIndex =
        model.materials[materialIndex].pbrMetallicRoughness.baseColorTexture.index;
    if (textureIndex < 0 || static_cast<size_t>(textureIndex) >= model.textures.size()) {
        return {};
    }
    const int imageIndex = model.textures[textureIndex].source;
    if (imageIndex < 0 || static_cast<size_t>(imageIndex) >= model.images.size()) {
        return {};
    }
    return FromUtf8(model.images[imageIndex].uri);
}

// Adds one primitive to the node, either as loose points or as one part. On failure the node may
// already be partly filled, for instance its box, so the caller has to drop it.
bool ReadPrimitive(const SContext& ctx, const tinygltf::Primitive& primitive, SModelNode& node) {
    const tinygltf::Model& model = ctx.model;
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        return Fail(ctx.error, "primitive without POSITION");
    }
    std::vector<float> positions;
    std::vector<uint32_t> unused;
    if (!ReadAccessor(ctx, position->second, 3, false, positions, unused)) {
        return false;
    }
    const size_t count = positions.size() / 3;
    // Points go straight into the node and never become a part. Their texture coordinates,
    // colours, indices and material are not read.
    if (primitive.mode == TINYGLTF_MODE_POINTS) {
        for (size_t i = 0; i < count; ++i) {
            const qmxmath::Vec3 p{positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
            node.points.push_back(p);
            node.box.Extend(p);
        }
        return true;
    }
    SModelPart part;
    switch (primitive.mode) {
        case TINYGLTF_MODE_TRIANGLES:
        // The value tinygltf gives a primitive whose mode is unset; glTF's default mode is
        // triangles.
        case -1:
            part.primitiveType = kPrimTriangleList;
            break;
        case TINYGLTF_MODE_TRIANGLE_STRIP:
            part.primitiveType = kPrimTriangleStrip;
            break;
        case TINYGLTF_MODE_TRIANGLE_FAN:
            part.primitiveType = kPrimTriangleFan;
            break;
        default:
            return Fail(ctx.error,
                        "primitive mode not supported (triangles, strips, fans, points)");
    }
    std::vector<float> uvs;
    std::vector<float> colors;
    const auto uv = primitive.attributes.find("TEXCOORD_0");
    if (uv != primitive.attributes.end()) {
        if (!ReadAccessor(ctx, uv->second, 2, false, uvs, unused)) {
            return false;
        }
        // The vertex loop below indexes uvs by vertex number, so a shorter list would be read past
        // its end. Colours are checked for the same reason.
        if (uvs.size() / 2 != count) {
            return Fail(ctx.error, "TEXCOORD_0 count differs from POSITION");
        }
    }
    size_t colorComponents = 0;
    const auto color = primitive.attributes.find("COLOR_0");
    if (color != primitive.attributes.end()) {
        // The accessor's type is looked up here, before ReadAccessor makes its own range check,
        // because colours may have three or four components.
        if (color->second < 0 || static_cast<size_t>(color->second) >= model.accessors.size()) {
            return Fail(ctx.error, "accessor index out of range");
        }
        colorComponents = ComponentCount(model.accessors[color->second].type);
        if (colorComponents != 3 && colorComponents != 4) {
            return Fail(ctx.error, "COLOR_0 must be VEC3 or VEC4");
        }
        if (!ReadAccessor(ctx, color->second, colorComponents, false, colors, unused)) {
            return false;
        }
        if (colors.size() / colorComponents != count) {
            return Fail(ctx.error, "COLOR_0 count differs from POSITION");
        }
    }
    // White leaves the vertex colours unchanged. It stays in force when the primitive has no valid
    // material.
    float factor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (primitive.material >= 0 &&
        static_cast<size_t>(primitive.material) < model.materials.size()) {
        const std::vector<double>& base =
            model.materials[primitive.material].pbrMetallicRoughness.baseColorFactor;
        for (size_t i = 0; i < 4 && i < base.size(); ++i) {
            factor[i] = static_cast<float>(base[i]);
        }
    }
    part.vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        SVertexXYZDiffuseTex1& v = part.vertices[i];
        v.x = positions[i * 3];
        v.y = positions[i * 3 + 1];
        v.z = positions[i * 3 + 2];
        node.box.Extend({v.x, v.y, v.z});
        if (!uvs.empty()) {
            v.u = uvs[i * 2];
            v.v = uvs[i * 2 + 1];
        }
        // A VEC3 colour fills only the first three entries, so alpha stays 1 before the factor is
        // applied. A vertex red of 0.5 under a factor of 0.5 gives 0.25, stored as 64.
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t c = 0; c < colorComponents; ++c) {
            rgba[c] = colors[i * colorComponents + c];
        }
        v.diffuse = PackArgb(rgba[0] * factor[0], rgba[1] * factor[1], rgba[2] * factor[2],
                             rgba[3] * factor[3]);
    }
    // A negative accessor index means the primitive has no indices; part.indices then stays empty
    // and the vertices are taken in order.
    if (primitive.indices >= 0) {
        std::vector<float> none;
        if (!ReadAccessor(ctx, primitive.indices, 1, true, none, part.indices)) {
            return false;
        }
        // Checked once here so that later users can index the vertices directly. With 24 vertices,
        // 23 is the last index accepted.
        for (uint32_t index : part.indices) {
            if (index >= count) {
                return Fail(ctx.error, "index past the last vertex");
            }
        }
    }
    part.texture = TextureOfMaterial(model, primitive.material);
    node.parts.push_back(std::move(part));
    return true;
}

// A full 16-number matrix takes precedence over separate scale, rotation and translation. An
// absent component leaves its Mat4 as constructed, so the product relies on a default Mat4 being
// the identity.
qmxmath::Mat4 LocalMatrix(const tinygltf::Node& node) {
    qmxmath::Mat4 m;
    if (node.matrix.size() == 16) {
        // glTF stores column-major matrices for column vectors; read in order, that is
        // exactly the row-vector matrix with the translation in the fourth row.
        for (int i = 0; i < 16; ++i) {
            // Element 12, the x translation, lands in m.m[3][0].
            m.m[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
        }
        return m;
    }
    qmxmath::Mat4 scale;
    if (node.scale.size() == 3) {
        scale = qmxmath::Mat4::Scaling(static_cast<float>(node.scale[0]),
                                       static_cast<float>(node.scale[1]),
                                       static_cast<float>(node.scale[2]));
    }
    qmxmath::Mat4 rotation;
    if (node.rotation.size() == 4) {
        // glTF orders the quaternion x, y, z, w. It is used without normalizing, so the formula
        // gives a pure rotation only for unit length. A quarter turn about Z has z and w near
        // 0.7071, which makes the first row (0, 1, 0) and sends the X axis to Y.
        const float x = static_cast<float>(node.rotation[0]);
        const float y = static_cast<float>(node.rotation[1]);
        const float z = static_cast<float>(node.rotation[2]);
        const float w = static_cast<float>(node.rotation[3]);
        // The quaternion's matrix for row vectors (the transpose of the column form).
        rotation = qmxmath::Mat4(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w),
                                 0, 2 * (x * y - z * w), 1 - 2 * (x * x + z * z),
                                 2 * (y * z + x * w), 0, 2 * (x * z + y * w), 2 * (y * z - x * w),
                                 1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
    }
    qmxmath::Mat4 translation;
    if (node.translation.size() == 3) {
        translation = qmxmath::Mat4::Translation(static_cast<float>(node.translation[0]),
                                                 static_cast<float>(node.translation[1]),
                                                 static_cast<float>(node.translation[2]));
    }
    // With row vectors the leftmost matrix acts first. A point at x = 1 with scale 2 and
    // translation 5 ends at 7; the reverse order would give 12.
    return scale * rotation * translation;
}

// Finite numbers in the file are not enough: narrowing a double to float or multiplying down a
// chain of nodes can still overflow.
bool AllFinite(const qmxmath::Mat4& m) {
    for (const auto& row : m.m) {
        for (float v : row) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

// Walks depth first and appends a node before its children. The tree is flattened on the way, so
// each output node carries its complete transform and no link to a parent.
bool VisitNode(const SContext& ctx, int index, const qmxmath::Mat4& parent, int depth,
               std::vector<bool>& visited, SModelFile& out) {
    const tinygltf::Model& model = ctx.model;
    if (index < 0 || static_cast<size_t>(index) >= model.nodes.size()) {
        return Fail(ctx.error, "node index out of range");
    }
    // Marks are never cleared during the walk, so this stops cycles and also a node reached twice,
    // whether through two parents or a repeated root.
    if (visited[index] || depth > kMaxNodeDepth) {
        return Fail(ctx.error, "node graph is not a tree");
    }
    visited[index] = true;
    const tinygltf::Node& node = model.nodes[index];
    // The local matrix is on the left so that it acts before the parent's.
    const qmxmath::Mat4 global = LocalMatrix(node) * parent;
    if (!AllFinite(global)) {
        return Fail(ctx.error, "node transform is not finite");
    }
    // A node without a mesh produces no output, yet its transform still reaches its children
    // below.
    if (node.mesh >= 0) {
        if (static_cast<size_t>(node.mesh) >= model.meshes.size()) {
            return Fail(ctx.error, "mesh index out of range");
        }
        SModelNode result;
        result.name = FromUtf8(node.name.empty() ? model.meshes[node.mesh].name : node.name);
        result.transform = global;
        // Vertices, points and the box stay in the mesh's own space; only result.transform places
        // them. Nodes sharing a mesh therefore each get their own copy of its geometry.
        for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives) {
            if (!ReadPrimitive(ctx, primitive, result)) {
                return false;
            }
        }
        out.nodes.push_back(std::move(result));
    }
    for (int child : node.children) {
        if (!VisitNode(ctx, child, global, depth + 1, visited, out)) {
            return false;
        }
    }
    return true;
}

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // Textures are named by uri and loaded by the render system; embedded images are
    // ignored.
    return true;
}

// Carries the const reader pointer through tinygltf's untyped user_data without casting const
// away.
struct SFsUser {
    const ModelBufferReader* reader;
};

// Claims that every file exists, so that a missing buffer is reported by FsRead, where the
// caller's reader is asked.
bool FsFileExists(const std::string&, void*) {
    return true;
}
std::string FsExpand(const std::string& path, void*) {
    return path;
}
bool FsRead(std::vector<unsigned char>* out, std::string* err, const std::string& path,
            void* user) {
    const SFsUser* fs = static_cast<const SFsUser*>(user);
    // Covers a missing reader, an unset one and one that fails. The text added to err comes back
    // from the loader and becomes the error of ParseModelFile.
    if (!fs || !fs->reader || !*fs->reader || !(*fs->reader)(path, *out)) {
        if (err) {
            *err += "buffer file not found: " + path + "\n";
        }
        return false;
    }
    return true;
}
bool FsWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

}  // namespace

// The first match in walk order wins when names repeat, ignoring case. The pointer refers into
// nodes and holds only until that list changes.
const SModelNode* SModelFile::Find(const std::wstring& name) const {
    for (const SModelNode& node : nodes) {
        if (EqualNoCase(node.name, name)) {
            return &node;
        }
    }
    return nullptr;
}

// The output is cleared before anything is checked, so no earlier content survives a failure. On
// success error is left untouched, and tinygltf's warnings are dropped.
bool ParseModelFile(const uint8_t* data, size_t size, const ModelBufferReader& readBuffer,
                    SModelFile& out, std::string& error) {
    out.nodes.clear();
    if (!data || size == 0) {
        return Fail(error, "empty file");
    }
    // tinygltf takes the length as an unsigned int, so the casts below would cut off a larger
    // size.
    if (size > std::numeric_limits<unsigned int>::max()) {
        return Fail(error, "file too large");
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    SFsUser user{&readBuffer};
    tinygltf::FsCallbacks fs{};
    fs.FileExists = FsFileExists;
    fs.ExpandFilePath = FsExpand;
    fs.ReadWholeFile = FsRead;
    fs.WriteWholeFile = FsWrite;
    // The loader keeps only this pointer, so user has to live until the load calls below have
    // returned.
    fs.user_data = &user;
    loader.SetFsCallbacks(fs);
    tinygltf::Model model;
    std::string err;
    std::string warn;
    bool ok = false;
    // Binary glTF starts with these four bytes; anything else is tried as JSON text. The size test
    // keeps the comparison inside the data.
    if (size >= 4 && std::memcmp(data, "glTF", 4) == 0) {
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, data, static_cast<unsigned int>(size),
                                         "");
    } else {
        ok = loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(data),
                                        static_cast<unsigned int>(size), "");
    }
    if (!ok) {
        return Fail(error, err.empty() ? "not a glTF file" : err);
    }
    // One counter and one visited list serve all roots, so neither the element budget nor the tree
    // check starts afresh for each.
    size_t elementsRead = 0;
    SContext ctx{model, error, elementsRead};
    std::vector<bool> visited(model.nodes.size(), false);
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // A missing or out-of-range default scene falls back to the first. Nodes outside the
        // chosen scene are not loaded.
        const int scene =
            model.defaultScene >= 0 && static_cast<size_t>(model.defaultScene) < model.scenes.size()
                ? model.defaultScene
                : 0;
        roots = model.scenes[scene].nodes;
    } else {
        // No scene: every node nobody names as a child is a root.
        std::vector<bool> isChild(model.nodes.size(), false);
        for (const tinygltf::Node& node : model.nodes) {
            for (int child : node.children) {
                // A bad child index is only skipped here; VisitNode reports it when it reaches the
                // parent.
                if (child >= 0 && static_cast<size_t>(child) < isChild.size()) {
                    isChild[child] = true;
                }
            }
        }
        for (size_t i = 0; i < model.nodes.size(); ++i) {
            if (!isChild[i]) {
                roots.push_back(static_cast<int>(i));
            }
        }
    }
    // A failure under a later root also discards the nodes of earlier ones, so the caller gets the
    // whole model or nothing.
    for (int root : roots) {
        if (!VisitNode(ctx, root, qmxmath::Mat4::Identity(), 0, visited, out)) {
            out.nodes.clear();
            return false;
        }
    }
    return true;
}

}  // namespace qmxcore
