// Model files (glTF, JSON or binary) from arbitrary bytes: malformed JSON, missing buffers,
// views and accessors out of range, indices past the vertices. A file either parses into
// models whose every index and point can be used, or fails with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qmxcore/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qmxcore::SModelFile model;
    std::string error;
    // An external buffer named by the input is served as a few bytes of the input itself.
    const qmxcore::ModelBufferReader reader = [data, size](const std::string& uri,
                                                           std::vector<uint8_t>& out) {
        if (uri.size() % 3 == 0) {
            return false;
        }
        out.assign(data, data + (size < 64 ? size : 64));
        return true;
    };
    if (!qmxcore::ParseModelFile(data, size, reader, model, error)) {
        return 0;
    }
    float sum = 0.0f;
    for (const qmxcore::SModelNode& node : model.nodes) {
        for (const qmxcore::SModelPart& part : node.parts) {
            for (uint32_t index : part.indices) {
                if (index >= part.vertices.size()) {
                    __builtin_trap();
                }
                sum += part.vertices[index].x;
            }
        }
        for (const qmxmath::Vec3& point : node.points) {
            sum += point.y;
        }
        model.Find(node.name);
    }
    return sum == 12345.0f ? 1 : 0;
}
