/*
 * Shows a numbered series of pictures one after another, fading each in, holding it and fading it
 * out. Load collects the textures and render states first; after that the caller runs Update and
 * then Render for each frame, and a 0 from Update means the series is over. The methods share
 * index, phase and the quad: UpdateLayout sets the quad's corners and texture coordinates when the
 * picture changes, Update writes the current alpha into its vertices, and Render draws it.
 */
#include "Logo.h"

#include <cwchar>

#include "AppSetting.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxmath/Mat4.h"

namespace {

constexpr const char* kLogoSource = "Source/Logo";
constexpr int kMaxLogos = 10;

void LogLogoError(int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(kLogoSource, line);
    qmxcore::AddDebugError();
}

}  // namespace

CLogo::CLogo(float fadeIn, float fadeOut, float hold, int skippable)
    : fadeIn(fadeIn), fadeOut(fadeOut), hold(hold), skippable(skippable) {}

CLogo::~CLogo() {
    ReleaseTextures();
}

const CLogoFrame* CLogo::GetFrame(int i) const {
    return i >= 0 && i < GetFrameCount() ? &frames[static_cast<size_t>(i)] : nullptr;
}

// Textures go back through the render system that loaded them, so it must outlive this object or
// the last ReleaseTextures call.
void CLogo::ReleaseTextures() {
    for (CLogoFrame& frame : frames) {
        if (render && frame.texture) {
            render->ReleaseTexture(frame.texture);
        }
    }
    frames.clear();
    speed = 1.0f;
}

bool CLogo::Load(const wchar_t* folder, qmxcore::CRenderSystem* renderSystem,
                 qmxcore::CInputSystem* inputSystem) {
    // Must come before render is replaced, because the old textures belong to the old render
    // system.
    ReleaseTextures();
    render = renderSystem;
    input = inputSystem;
    if (!render) {
        return false;
    }
    // The first number with neither a .jpg nor a .tga ends the list, so a gap hides the later
    // pictures. Finding none does not fail the load: with no frames Update and Render simply
    // return 0.
    for (int n = 1; n <= kMaxLogos; ++n) {
        CLogoFrame frame;
        for (const wchar_t* extension : {L".jpg", L".tga"}) {
            wchar_t path[300];
            std::swprintf(path, 300, L"%ls\\Logo00%i%ls", folder, n, extension);
            if (render->LoadTexture(path, frame.texture) >= 0 && frame.texture) {
                break;
            }
            // Cleared so that the next extension starts from null and the test after the loop can
            // tell that nothing was found.
            frame.texture = nullptr;
        }
        if (!frame.texture) {
            break;
        }
        frame.width = static_cast<float>(frame.texture->GetWidth());
        frame.height = static_cast<float>(frame.texture->GetHeight());
        frames.push_back(frame);
    }
    declaration = render->GetDeclarationID(L"XYZDiffuseTex1");
    if (declaration < 0) {
        LogLogoError(__LINE__, L"No find declaration XYZDiffuseTex1");
        return false;
    }
    seting = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO");
    if (seting < 0) {
        LogLogoError(__LINE__, L"No find render setings MT_TEXTURE_ALPHA_LOGO");
        return false;
    }
    // Phase 1 fades in, 0 holds and -1 fades out.
    phase = 1;
    time = 0.0f;
    index = 0;
    UpdateLayout();
    return true;
}

int CLogo::Update(float dt, int pollInput) {
    if (index >= GetFrameCount()) {
        return 0;
    }
    if (pollInput && input) {
        input->Update();
    }
    // The phase test keeps the button from restarting a fade-out that is already running. A skip
    // ends the current picture only, and its fade-out starts from full alpha.
    if (input && input->IsButton(0, qmxcore::kInputDown) && skippable && phase != -1) {
        phase = -1;
        time = 0.0f;
        alpha = 1.0f;
    }
    // The phases run in order within one call, so a long frame may finish one and start
    // the next.
    if (phase == 1) {
        time += dt * speed;
        if (time >= fadeIn) {
            phase = 0;
            alpha = 1.0f;
            time = 0.0f;
        } else {
            // The square makes the fade start slowly: half-way through, k is 0.5 and alpha 0.25. A
            // zero fadeIn has already ended the phase above, so it is not divided by.
            const float k = time / fadeIn;
            alpha = k * k;
        }
    }
    if (phase == 0) {
        time += dt * speed;
        if (time >= hold) {
            phase = -1;
            time = 0.0f;
            alpha = 1.0f;
        }
    }
    if (phase == -1) {
        time += dt * speed;
        if (time >= fadeOut) {
            ++index;
            alpha = 0.0f;
            phase = 1;
            time = 0.0f;
            speed = 1.0f;
            // The quad still has the size of the previous picture, so it is rebuilt as soon as
            // index moves on.
            UpdateLayout();
        } else {
            const float k = time / fadeOut;
            alpha = 1.0f - k * k;
        }
    }
    if (index >= GetFrameCount()) {
        return 0;
    }
    // Full alpha gives 254 and 0.5 gives 127. The byte fills the top eight bits over white.
    const uint32_t alphaByte = static_cast<uint32_t>(alpha * 254.0f);
    for (qmxcore::SVertexXYZDiffuseTex1& vertex : quad) {
        vertex.diffuse = (alphaByte << 24) | 0x00FFFFFFu;
    }
    return 1;
}

void CLogo::UpdateLayout() {
    if (index >= GetFrameCount()) {
        return;
    }
    CLogoFrame& frame = frames[static_cast<size_t>(index)];
    const float textureWidth = static_cast<float>(frame.texture->GetWidth());
    const float textureHeight = static_cast<float>(frame.texture->GetHeight());
    if (frame.width <= 0.0f || frame.width > textureWidth) {
        frame.width = textureWidth;
    }
    if (frame.height <= 0.0f || frame.height > textureHeight) {
        frame.height = textureHeight;
    }
    // A picture larger than the design space is scaled down to fit it, keeping its shape.
    float w = frame.width;
    float h = frame.height;
    if (w > BaseWidth || h > BaseHeight) {
        // The smaller ratio serves both sides: a picture twice BaseWidth wide and exactly
        // BaseHeight high gets 0.5 and is halved in both directions.
        const float scale = std::min(BaseWidth / w, BaseHeight / h);
        w *= scale;
        h *= scale;
    }
    const float x = w / 2.0f;
    const float z = h / 2.0f;
    const float u = frame.u;
    const float v = frame.v;
    // Corners are in triangle strip order, centred on the origin, with texture row 0 at +z.
    quad[0] = {-x, 0.0f, -z, 0xFFFFFFFFu, 0.0f, v};
    quad[1] = {x, 0.0f, -z, 0xFFFFFFFFu, u, v};
    quad[2] = {-x, 0.0f, z, 0xFFFFFFFFu, 0.0f, 0.0f};
    quad[3] = {x, 0.0f, z, 0xFFFFFFFFu, u, 0.0f};
}

int CLogo::Render(int fromRender) {
    if (!render || index >= GetFrameCount()) {
        return 0;
    }
    // Outside the game's frame the logo makes a frame of its own.
    const bool ownFrame = !fromRender;
    if (ownFrame) {
        // The tests stop at the first failure, so a return here leaves no begun frame that would
        // need End.
        if (render->TestCooperativeLevel() < 0 || render->Clear() < 0 || render->Begin() < 0) {
            return 0;
        }
    }
    render->SetTransform2DWorld2D(qmxmath::Mat4());
    render->SetMaterial(qmxcore::SMaterial());
    render->BindDeclaration(declaration);
    render->BindRenderSeting(seting, 1, 0, 1);
    render->SetTexture(0, frames[static_cast<size_t>(index)].texture);
    render->DrawPrimitiveUP(qmxcore::kPrimTriangleStrip, 2, quad,
                            sizeof(qmxcore::SVertexXYZDiffuseTex1));
    if (ownFrame) {
        render->End();
    }
    return 1;
}
