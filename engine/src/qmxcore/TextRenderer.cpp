/*
 * Draws text as textured quads cut from a font's glyph atlas. A draw lays the text out, builds the
 * quads of each pass grouped by atlas page, uploads the pages that changed, and then submits the
 * passes from back to front. Building comes before uploading because asking for a glyph may put it
 * into the atlas. The world transform and the texture of stage 0 are saved before drawing and put
 * back after it.
 */
#include "qmxcore/TextRenderer.h"

#include <algorithm>
#include <map>

#include "qmxcore/Font.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxcore/Texture.h"
#include "qmxmath/Vec4.h"

namespace qmxcore {

namespace {

uint32_t ScaleAlpha(uint32_t color, uint32_t alphaOf) {
    // Multiplies the two alphas as fractions of 255, and the 127 rounds to nearest: 128 with 255
    // stays 128, and 128 with 128 gives 16511 / 255 = 64. A fading text so fades its shadow and
    // outline with it.
    uint32_t alpha = ((color >> 24) * (alphaOf >> 24) + 127) / 255;
    return (alpha << 24) | (color & 0x00FFFFFF);
}

// Quads of one pass, by atlas page.
using TPageQuads = std::map<int, std::vector<SVertexXYZDiffuseTex1>>;

}  // namespace

CTextRenderer::CTextRenderer(CRenderSystem& render) : mRender(render) {}

CTextRenderer::~CTextRenderer() = default;

void CTextRenderer::Release() {
    mLibrary.Release();
    mRecord.Clear();
}

// Device pixels per unit of the 2D space: a 1600 pixel device over a 2D width of 800 gives 2. A 2D
// width of zero gives 1 and avoids the division.
float CTextRenderer::GetKW() const {
    float width = mRender.Get2DWidth();
    return width > 0.0f ? float(mRender.GetDeviceParams().width) / width : 1.0f;
}

float CTextRenderer::GetKH() const {
    float height = mRender.Get2DHeight();
    return height > 0.0f ? float(mRender.GetDeviceParams().height) / height : 1.0f;
}

int CTextRenderer::CreateFont(CFont* font, const wchar_t* name, int height, int bold) {
    if (!font) {
        return -1;
    }
    font->SetRenderSystem(&mRender);
    return mLibrary.CreateFont(*font, name ? name : L"", height, bold);
}

// Brings the font's textures in line with its atlas pages, one texture per page at the same index.
// A page whose texture could not be made is left without one; Draw skips its quads, and the next
// upload tries again.
void CTextRenderer::UploadPages(CFont& font) {
    CGlyphAtlas& atlas = font.GetAtlas();
    const std::vector<SAtlasPage>& pages = atlas.GetPages();
    std::vector<CFont::SPageTexture>& textures = font.GetPageTextures();
    textures.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        CFont::SPageTexture& slot = textures[i];
        if (slot.texture && slot.revision == pages[i].revision) {
            continue;
        }
        const SCoverageImage& image = pages[i].image;
        // A new texture takes the whole page; later only the rows new glyphs went to.
        int top = 0, bottom = image.height;
        bool dirty = atlas.TakeDirtyRows(i, top, bottom);
        if (!slot.texture) {
            if (mRender.CreateTexture(image.width, image.height, kFormatA8R8G8B8, slot.texture) <
                0) {
                continue;
            }
            top = 0;
            bottom = image.height;
        } else if (!dirty) {
            // The revision moved on but no rows need copying; storing it lets the next draw skip
            // this page at once.
            slot.revision = pages[i].revision;
            continue;
        }
        int pitch = 0;
        uint32_t* pixels = slot.texture->Lock(0, &pitch);
        if (!pixels) {
            continue;
        }
        for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
            // The pitch is in bytes and may exceed the row's width, so the row address is computed
            // on a byte pointer.
            uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                                        ptrdiff_t(y) * pitch);
            const uint8_t* coverage = image.pixels.data() + size_t(y) * size_t(image.width);
            for (int x = 0; x < image.width; ++x) {
                // Coverage becomes alpha over white, 128 giving 0x80FFFFFF, so that the vertex
                // colour can tint the letters.
                row[x] = (uint32_t(coverage[x]) << 24) | 0x00FFFFFF;
            }
        }
        slot.texture->Unlock();
        slot.revision = pages[i].revision;
    }
}

int CTextRenderer::Draw(CFont* font, const std::wstring& text, const qmxmath::Rect2& rect, int mode,
                        int count, unsigned format, uint32_t color) {
    if (!font || !font->IsCreated()) {
        return -1;
    }
    // A negative count means the whole text. A count past the end is cut to the length by substr,
    // and 0 draws nothing.
    std::wstring shown = count < 0 ? text : text.substr(0, size_t(count));
    // The smaller coordinates are taken, so a rectangle with swapped corners still starts at its
    // top left.
    const float left = std::min(rect.x0, rect.x1);
    const float top = std::min(rect.y0, rect.y1);
    std::vector<SLaidLine> lines = font->LayoutText(shown, rect.Width(), rect.Height(), format);

    // The 2D world transform in force places the rectangle; the quads are then put into
    // the 2D space the interface sprites use (origin at the centre, Z up).
    const bool world2D = mRender.IsWorld2D();
    const qmxmath::Mat4 saved = mRender.GetTransform(kTransformWorld);
    const qmxmath::Mat4 place = world2D ? saved : qmxmath::Mat4::Identity();
    const float kw = GetKW();
    const float kh = GetKH();
    const float halfW = mRender.Get2DWidth() * 0.5f;
    const float halfH = mRender.Get2DHeight() * 0.5f;
    auto toSpace = [&](float x, float y, float u, float v, uint32_t diffuse) {
        // The transform works in pixels, and the division by kw and kh then leads to 2D units.
        // With kw 2 and a 2D width of 800, pixel 800 becomes 800 / 2 - 400 = 0, the centre.
        qmxmath::Vec4 p = qmxmath::Transform(qmxmath::Vec4{x, y, 0.0f, 1.0f}, place);
        SVertexXYZDiffuseTex1 vertex;
        vertex.x = p.x / kw - halfW;
        vertex.y = 0.0f;
        vertex.z = halfH - p.y / kh;
        vertex.diffuse = diffuse;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    };

    CTrueTypeFace& face = *font->GetFace();
    CGlyphAtlas& atlas = font->GetAtlas();
    const float pageSize = float(atlas.GetPageSize());
    const float scaleX = font->GetScaleX();
    const float scaleY = font->GetScaleY();
    int glyphs = 0;
    auto buildPass = [&](float dx, float dy, uint32_t diffuse, TPageQuads& quads) {
        for (const SLaidLine& line : lines) {
            float pen = left + line.x + dx;
            bool first = true;
            for (wchar_t c : line.text) {
                // The extra interval goes between characters only, so a line does not start
                // shifted by it.
                if (!first) {
                    pen += float(font->GetIntervalX());
                }
                first = false;
                const SGlyphSlot& slot = atlas.GetSlot(face, char32_t(c));
                // A character with no page, for which nothing is drawn, still moves the pen by its
                // advance below.
                if (slot.page >= 0) {
                    float x0 = pen + float(slot.offsetX) * scaleX;
                    float y0 = top + line.y + dy;
                    float x1 = x0 + float(slot.width) * scaleX;
                    float y1 = y0 + float(slot.height) * scaleY;
                    float u0 = float(slot.x) / pageSize, v0 = float(slot.y) / pageSize;
                    float u1 = float(slot.x + slot.width) / pageSize;
                    float v1 = float(slot.y + slot.height) / pageSize;
                    std::vector<SVertexXYZDiffuseTex1>& out = quads[slot.page];
                    SVertexXYZDiffuseTex1 a = toSpace(x0, y0, u0, v0, diffuse);
                    SVertexXYZDiffuseTex1 b = toSpace(x1, y0, u1, v0, diffuse);
                    SVertexXYZDiffuseTex1 c2 = toSpace(x1, y1, u1, v1, diffuse);
                    SVertexXYZDiffuseTex1 d = toSpace(x0, y1, u0, v1, diffuse);
                    // Two triangles share the diagonal from a to c2, six vertices per glyph; the
                    // glyph count and the primitive count below rely on this.
                    out.insert(out.end(), {a, b, c2, a, c2, d});
                }
                pen += float(face.GetGlyph(char32_t(c)).advance) * scaleX;
            }
        }
    };

    // Passes from the back: shadow, outline, then the text itself.
    std::vector<std::pair<TPageQuads, int>> passes;
    const SFontEffect& effect = font->GetEffect();
    const bool wantShadow = (mode & (TEXT_MODE_SHADOW | TEXT_MODE_EFFECT)) != 0 &&
                            (effect.shadowX != 0.0f || effect.shadowY != 0.0f);
    // TEXT_MODE_SHADOW always gets a shadow, offset by 1 and 1 if the effect has no offset of its
    // own. TEXT_MODE_EFFECT alone gets one only when the effect sets an offset.
    if (wantShadow || (mode & TEXT_MODE_SHADOW)) {
        float sx = wantShadow ? effect.shadowX : 1.0f;
        float sy = wantShadow ? effect.shadowY : 1.0f;
        passes.emplace_back();
        buildPass(sx * kw, sy * kh, ScaleAlpha(effect.shadowColor, color), passes.back().first);
        passes.back().second = font->GetRenderSetingShadowID();
    }
    if ((mode & TEXT_MODE_EFFECT) && effect.outline > 0) {
        passes.emplace_back();
        const float o = float(effect.outline);
        const float offsets[8][2] = {{-o, 0},  {o, 0},  {0, -o}, {0, o},
                                     {-o, -o}, {o, -o}, {-o, o}, {o, o}};
        // The outline is the text drawn eight times around its place, in one pass, so the copies
        // share a setting and lie under the letters.
        for (const auto& offset : offsets) {
            buildPass(offset[0], offset[1], ScaleAlpha(effect.outlineColor, color),
                      passes.back().first);
        }
        passes.back().second = font->GetRenderSetingEffectID();
    }
    passes.emplace_back();
    buildPass(0.0f, 0.0f, color, passes.back().first);
    passes.back().second = font->GetRenderSetingID();
    // Only the text's own pass is counted, so shadow and outline copies do not raise the glyph
    // number in the record.
    for (const auto& page : passes.back().first) {
        glyphs += int(page.second.size() / 6);
    }

    UploadPages(*font);
    const std::vector<CFont::SPageTexture>& textures = font->GetPageTextures();
    CTexture* savedTexture = mRender.GetTexture(0);
    // The glyph quads carry a colour: a declaration without one, left bound by the draw
    // before (a fire's quad), would read their colours as coordinates and hide the letters.
    mRender.BindDeclaration(kDeclXYZDiffuseTex1);
    // The letters carry their colour and alpha: the material a fire left set would fade them.
    const CScopedMaterial plain(mRender);
    // The vertices already contain the world transform, so identity must be in force or it would
    // be applied twice.
    mRender.SetTransform3DWorld2D(qmxmath::Mat4::Identity(), 0);
    for (const auto& [quads, seting] : passes) {
        // A font without a setting for this pass has a negative id and falls back to the default
        // setting.
        mRender.BindRenderSeting(seting >= 0 ? seting : kSetingDefaultId);
        for (const auto& [page, vertices] : quads) {
            if (vertices.empty() || size_t(page) >= textures.size() ||
                !textures[size_t(page)].texture) {
                continue;
            }
            mRender.SetTexture(0, textures[size_t(page)].texture);
            mRender.DrawPrimitiveUP(kPrimTriangleList, uint32_t(vertices.size() / 3),
                                    vertices.data(), sizeof(SVertexXYZDiffuseTex1));
        }
    }
    mRender.SetTexture(0, savedTexture);
    // The transform goes back through the call that matches its kind, so that the 2D world mode is
    // restored along with the matrix.
    if (world2D) {
        mRender.SetTransform2DWorld2D(saved);
    } else {
        mRender.SetTransform(kTransformWorld, saved);
    }
    if (mRecord.IsOn()) {
        mRecord.Add({font->GetName(), shown, rect, format, color, mode, int(lines.size()), glyphs});
    }
    return 0;
}

}  // namespace qmxcore
