#pragma once
// A named render setting: the blend, alpha test, depth, cull, lighting, texture-stage and
// sampler states a draw runs with. Read from "BaseSetings.xml" (docs/data-formats.md).
#include <cstdint>
#include <string>

#include "qmxcore/RenderTypes.h"

namespace qmxcore {

struct SRenderSeting {
    std::wstring name;
    bool blend = true;
    uint32_t srcBlend = kBlendSrcAlpha;
    uint32_t destBlend = kBlendInvSrcAlpha;
    bool alphaTest = false;
    uint32_t alphaRef = 0;
    uint32_t alphaFunc = kCmpGreater;
    bool zWrite = false;
    bool zTest = false;
    uint32_t zFunc = kCmpLessEqual;
    uint32_t cull = kCullNone;
    bool colorWrite = true;  // off for masks that only write depth
    bool lighting = false;
    bool specular = false;
    // Stage 0 and 1 operations.
    uint32_t colorOp[2] = {kTopModulate, kTopDisable};
    uint32_t colorArg1[2] = {kTaTexture, kTaTexture};
    uint32_t colorArg2[2] = {kTaDiffuse, kTaCurrent};
    uint32_t alphaOp[2] = {kTopModulate, kTopDisable};
    uint32_t alphaArg1[2] = {kTaTexture, kTaTexture};
    uint32_t alphaArg2[2] = {kTaDiffuse, kTaCurrent};
    uint32_t filter = kTexfLinear;
    uint32_t address = kTaddressClamp;
};

}  // namespace qmxcore
