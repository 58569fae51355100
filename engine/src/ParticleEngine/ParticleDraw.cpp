/*
 * Submits one emitter's particles as a single triangle list, after binding its render setting,
 * vertex declaration, texture and world transform. The texture pointer and the failed flag belong
 * to the caller and carry the load result from one call to the next.
 */
#include "ParticleEngine/ParticleDraw.h"

#include "ParticleEngine/ParticleLogEntry.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"

namespace ParticleEngine {

int DrawParticleQuads(qmxcore::CRenderSystem* render, const std::wstring& textureName,
                      const std::wstring& seting, bool render2D,
                      const std::vector<SParticleVertex>& quads, qmxcore::CTexture*& texture,
                      bool& failed) {
    // Leaving before the load means that an emitter with no particles does not fetch its texture
    // yet.
    if (render == nullptr || quads.empty()) {
        return 0;
    }
    if (texture == nullptr && !failed && !textureName.empty()) {
        if (render->LoadTexture(textureName.c_str(), texture) < 0) {
            texture = nullptr;
            failed = true;
            QMX_PARTICLE_WARNING("ParticleEngine/ParticleDraw", L"Particle texture %s not loaded",
                                 textureName.c_str());
        }
    }
    // An empty name gives -1 and so ends at the default setting, just like a name whose lookup
    // returns a negative id.
    const int id = seting.empty() ? -1 : render->GetRenderSetingID(seting.c_str());
    render->BindRenderSeting(id >= 0 ? id : qmxcore::kSetingDefaultId);
    render->BindDeclaration(render->GetDeclarationID(L"XYZDiffuseTex1"));
    render->SetTexture(0, texture);
    if (render2D) {
        render->SetTransform3DWorld2D(qmxmath::Mat4::Identity(), 1);
    } else {
        render->SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4::Identity());
    }
    // The particles carry their own colour and alpha: the material an earlier draw left (a
    // faded highlight, a button at alpha 0, a fire) must neither tint nor hide them.
    const qmxcore::CScopedMaterial plain(*render);
    // The count is in triangles: 12 vertices give 4, and the division drops one or two left-over
    // vertices.
    render->DrawPrimitiveUP(qmxcore::kPrimTriangleList, static_cast<uint32_t>(quads.size() / 3),
                            quads.data(), sizeof(SParticleVertex));
    return 1;
}

}  // namespace ParticleEngine
