// Whether the start screen hides everything drawn before it. Its picture is opaque and its
// wings are opaque around it (their filtered edge falling on the picture), so at full alpha
// the menu beneath would be drawn for nothing; this is checked from the textures once, at
// load, and against the 2D space's size each frame.
#include <algorithm>

#include "Interface/MainMenu.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace main_menu_cover {
namespace {

// The part of a one-part sprite that draws plainly at its object's alpha.
const qmxcore::CSubMesh* PlainSprite(const qmxgame::CStaticObject3D* model) {
    const qmxcore::CMesh* mesh = model != nullptr ? model->GetMesh() : nullptr;
    if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
        return nullptr;
    const qmxcore::CSubMesh* part = mesh->GetSubMesh(0);
    if (part == nullptr || part->GetRenderSeting() != qmxcore::kSetingDefaultId ||
        part->GetAlpha() < 1.0f || part->GetMaterial().diffuse.a < 1.0f ||
        part->GetTexture(0) == nullptr || part->GetTexture(1) != nullptr ||
        part->GetVertices().empty())
        return nullptr;
    for (const qmxcore::SVertexXYZDiffuseTex1& vertex : part->GetVertices())
        if ((vertex.diffuse >> 24) != 0xFF)
            return nullptr;
    return part;
}

bool IsOpaque(const qmxcore::CTexture& texture) {
    if (texture.GetFormat() == qmxcore::kFormatX8R8G8B8)
        return true;
    const std::vector<uint32_t>& pixels = texture.GetPixels();
    return !pixels.empty() &&
           std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

// The sprite's rectangle in the 2D space (x across, z up) and the texture coordinates at
// its corners, from its vertices.
struct SSpriteRect {
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f;  // at u0/u1 and v0/v1
    float u0 = 0.0f, u1 = 0.0f, v0 = 0.0f, v1 = 0.0f;
    float Left() const { return std::min(x0, x1); }
    float Right() const { return std::max(x0, x1); }
    float Bottom() const { return std::min(z0, z1); }
    float Top() const { return std::max(z0, z1); }
};

bool RectOf(const qmxgame::CStaticObject3D& model, const qmxcore::CSubMesh& part,
            SSpriteRect& rect) {
    const auto& vertices = part.GetVertices();
    const auto [lowU, highU] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.u < b.u; });
    const auto [lowV, highV] = std::minmax_element(
        vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.v < b.v; });
    const qmxmath::Vec3 at = model.GetPosition3D();
    rect = {lowU->x + at.x, highU->x + at.x, lowV->z + at.z, highV->z + at.z,
            lowU->u,        highU->u,        lowV->v,        highV->v};
    return rect.u1 > rect.u0 && rect.v1 > rect.v0 && rect.x0 != rect.x1 && rect.z0 != rect.z1;
}

// Every texel of the wings that lets anything through, widened by a texel for the filter,
// lies on the picture.
bool HolesFallOn(const SSpriteRect& wings, const qmxcore::CTexture& texture,
                 const SSpriteRect& picture) {
    const int width = texture.GetWidth();
    const int height = texture.GetHeight();
    const std::vector<uint32_t>& pixels = texture.GetPixels();
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return false;
    const auto xAt = [&](float u) {
        return wings.x0 + (u - wings.u0) * (wings.x1 - wings.x0) / (wings.u1 - wings.u0);
    };
    const auto zAt = [&](float v) {
        return wings.z0 + (v - wings.v0) * (wings.z1 - wings.z0) / (wings.v1 - wings.v0);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[static_cast<size_t>(y) * width + x] >> 24) == 0xFF)
                continue;
            const float ax = xAt(static_cast<float>(x - 1) / width);
            const float bx = xAt(static_cast<float>(x + 2) / width);
            const float az = zAt(static_cast<float>(y - 1) / height);
            const float bz = zAt(static_cast<float>(y + 2) / height);
            if (std::min(ax, bx) < picture.Left() || std::max(ax, bx) > picture.Right() ||
                std::min(az, bz) < picture.Bottom() || std::max(az, bz) > picture.Top())
                return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace main_menu_cover

void CMainMenu::CheckStartScreenCover() {
    using namespace main_menu_cover;
    mStartScreenCover = {};
    const qmxgame::CStaticObject3D* picture = mModels[kMmStartScreen];
    const qmxgame::CStaticObject3D* wings = mModels[kMmStartScreenWide];
    const qmxcore::CSubMesh* picturePart = PlainSprite(picture);
    const qmxcore::CSubMesh* wingsPart = PlainSprite(wings);
    SSpriteRect pictureRect;
    SSpriteRect wingsRect;
    if (picturePart == nullptr || wingsPart == nullptr ||
        !RectOf(*picture, *picturePart, pictureRect) || !RectOf(*wings, *wingsPart, wingsRect) ||
        !IsOpaque(*picturePart->GetTexture(0)) ||
        !HolesFallOn(wingsRect, *wingsPart->GetTexture(0), pictureRect))
        return;
    mStartScreenCover.opaque = true;
    mStartScreenCover.halfWidth = std::min(-wingsRect.Left(), wingsRect.Right());
    mStartScreenCover.halfHeight = std::min(-wingsRect.Bottom(), wingsRect.Top());
}

bool CMainMenu::StartScreenHidesMenu() const {
    if (mPhase == 0 || mFadeClock > 0.0f || !mStartScreenCover.opaque)
        return false;
    const qmxcore::CRenderSystem* render = GetGameCore()->GetRenderSystem();
    // The switch for the old road (benchmarks, pixel comparisons) covers this skip too.
    if (render == nullptr || !render->GetSkipInvisibleDraws())
        return false;
    // The wings must reach past every edge of the 2D space shown.
    return render->Get2DOrthoWidth() * 0.5f <= mStartScreenCover.halfWidth &&
           render->Get2DOrthoHeight() * 0.5f <= mStartScreenCover.halfHeight;
}
