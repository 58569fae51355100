#pragma once
// Draws particle quads (already in world space) through the render system: one call per
// emitter with its texture and render setting.
#include <string>
#include <vector>

#include "ParticleEngine/Particle.h"

namespace qmxcore {
class CRenderSystem;
class CTexture;
}  // namespace qmxcore

namespace ParticleEngine {

// The texture is loaded once into `texture`; a texture that fails is logged once
// (`failed`) and the quads are drawn untextured. 1 when drawn.
int DrawParticleQuads(qmxcore::CRenderSystem* render, const std::wstring& textureName,
                      const std::wstring& seting, bool render2D,
                      const std::vector<SParticleVertex>& quads, qmxcore::CTexture*& texture,
                      bool& failed);

}  // namespace ParticleEngine
