#pragma once
// A draw's own material while it draws, and the caller's material back afterwards. Draws of
// coloured vertices (letters, sprites, particles) take the plain white one: a material that
// an effect left set (a fire's alpha, a highlight's red) would tint and fade them.
#include "qmxcore/RenderSystem.h"
#include "qmxcore/RenderTypes.h"

namespace qmxcore {

class CScopedMaterial {
public:
    explicit CScopedMaterial(CRenderSystem& render, const SMaterial& material = SMaterial())
        : mRender(render), mSaved(render.GetMaterial()) {
        mRender.SetMaterial(material);
    }
    ~CScopedMaterial() { mRender.SetMaterial(mSaved); }
    CScopedMaterial(const CScopedMaterial&) = delete;
    CScopedMaterial& operator=(const CScopedMaterial&) = delete;

private:
    CRenderSystem& mRender;
    SMaterial mSaved;
};

}  // namespace qmxcore
