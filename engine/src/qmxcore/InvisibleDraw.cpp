#include "qmxcore/InvisibleDraw.h"

#include <algorithm>
#include <optional>

namespace qmxcore {

namespace {

// An alpha the draw's states fix, or none when it hangs on the texture's pixels.
using TKnownAlpha = std::optional<float>;

constexpr uint32_t kArgSelectMask = 15;
constexpr uint32_t kArgComplement = 16;
constexpr uint32_t kTaSpecular = 4;

TKnownAlpha StageArgument(uint32_t arg, TKnownAlpha diffuse, TKnownAlpha current, TKnownAlpha texel,
                          float factor) {
    TKnownAlpha value = current;
    switch (arg & kArgSelectMask) {
        case kTaDiffuse:
            value = diffuse;
            break;
        case kTaTexture:
            value = texel;
            break;
        case kTaTFactor:
            value = factor;
            break;
        case kTaSpecular:
            value = 0.0f;  // the specular colour is not drawn
            break;
        default:
            break;
    }
    if ((arg & kArgComplement) != 0 && value)
        value = 1.0f - *value;
    return value;
}

TKnownAlpha StageOperation(uint32_t op, TKnownAlpha a, TKnownAlpha b) {
    switch (op) {
        case kTopSelectArg1:
            return a;
        case kTopSelectArg2:
            return b;
        case kTopModulate:
        case kTopModulate2x:
        case kTopModulate4x: {
            // A product with a 0 is 0 whatever the other side.
            if ((a && *a == 0.0f) || (b && *b == 0.0f))
                return 0.0f;
            if (!a || !b)
                return std::nullopt;
            const float scale = op == kTopModulate ? 1.0f : op == kTopModulate2x ? 2.0f : 4.0f;
            return *a * *b * scale;
        }
        default:
            break;
    }
    if (!a || !b)
        return std::nullopt;
    switch (op) {
        case kTopAdd:
            return *a + *b;
        case kTopAddSigned:
            return *a + *b - 0.5f;
        case 9:  // add signed 2x
            return (*a + *b - 0.5f) * 2.0f;
        case kTopSubtract:
            return *a - *b;
        case 11:  // add smooth
            return *a + *b - *a * *b;
        default:
            return a;
    }
}

// The fragment's alpha through the stages, as the device's stage states give them.
TKnownAlpha FinalAlpha(const SDrawCall& call) {
    const TKnownAlpha diffuse = 0.0f;
    TKnownAlpha current = diffuse;
    const uint32_t factor = call.renderStates[kRsTextureFactor];
    for (int stage = 0; stage < 2; ++stage) {
        const uint32_t* st = call.stageStates[stage];
        const uint32_t fallback = stage == 0 ? kTopModulate : kTopDisable;
        const uint32_t colorOp = st && st[kTssColorOp] ? st[kTssColorOp] : fallback;
        if (colorOp <= kTopDisable)
            break;
        const uint32_t alphaOp = st && st[kTssAlphaOp] ? st[kTssAlphaOp] : fallback;
        // An empty stage reads as opaque white.
        const TKnownAlpha texel =
            call.textures[stage] != nullptr ? std::nullopt : TKnownAlpha(1.0f);
        TKnownAlpha alpha = current;
        if (alphaOp > kTopDisable) {
            const uint32_t arg1 = st ? st[kTssAlphaArg1] : kTaTexture;
            const uint32_t arg2 = st ? st[kTssAlphaArg2] : kTaCurrent;
            const float tFactor = static_cast<float>(factor >> 24) / 255.0f;
            alpha = StageOperation(alphaOp, StageArgument(arg1, diffuse, current, texel, tFactor),
                                   StageArgument(arg2, diffuse, current, texel, tFactor));
        }
        current = alpha ? TKnownAlpha(std::clamp(*alpha, 0.0f, 1.0f)) : std::nullopt;
    }
    return current;
}

bool AlphaTestRefusesZero(const uint32_t* rs) {
    if (rs[kRsAlphaTestEnable] == 0)
        return false;
    const uint32_t ref = rs[kRsAlphaRef] & 0xFF;
    switch (rs[kRsAlphaFunc]) {
        case kCmpNever:
            return true;
        case kCmpLess:
            return !(0 < ref);
        case kCmpEqual:
            return ref != 0;
        case kCmpGreater:
            return true;
        case kCmpNotEqual:
            return ref == 0;
        case kCmpGreaterEqual:
            return ref > 0;
        default:  // less-equal, always
            return false;
    }
}

}  // namespace

bool IsInvisibleDraw(const SDrawCall& call) {
    // The material alpha scales the vertex alpha: 0 there makes the diffuse alpha 0.
    if (call.alpha != 0.0f || call.renderStates == nullptr)
        return false;
    const TKnownAlpha alpha = FinalAlpha(call);
    if (!alpha || *alpha != 0.0f)
        return false;
    const uint32_t* rs = call.renderStates;
    if (AlphaTestRefusesZero(rs))
        return true;  // every pixel is discarded: no colour, no depth
    // A blend that weighs the source by its alpha and keeps the destination whole.
    const bool blendHides =
        rs[kRsAlphaBlendEnable] != 0 && rs[kRsSrcBlend] == kBlendSrcAlpha &&
        (rs[kRsDestBlend] == kBlendInvSrcAlpha || rs[kRsDestBlend] == kBlendOne);
    const bool writesDepth = call.zTest && rs[kRsZWriteEnable] != 0;
    return blendHides && !writesDepth;
}

}  // namespace qmxcore
