/*
 * Draws the game's Direct3D-style draw calls through OpenGL 3.3 in an SDL window. Init() creates
 * the context and the objects that live as long as it does; a frame then runs through Begin(),
 * Clear(), Draw() and End(). Each Draw() picks a shader program from the call's fragment settings,
 * streams the vertices and indices, and translates render, stage and sampler states into GL ones.
 * State goes through a cache, mState, that skips repeated work, so code that changes GL behind it
 * must tell it to forget. Textures are only queued on upload and reach GL at the first draw that
 * uses them.
 */
#include "GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SdlWindowSystem.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/DevInitParams.h"
#include "qmxcore/RenderTypes.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"

namespace qmxsdl {

using namespace qmxcore;

namespace {

const char* const kGlRenderDeviceSource = "engine/GlRenderDevice";

// Flexible-vertex-format bits past the ones RenderTypes.h names.
constexpr uint32_t kFvfPositionMask = 0x00E;
constexpr uint32_t kFvfXYZRHW = 0x004;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfPointSize = 0x020;
constexpr uint32_t kFvfSpecular = 0x080;
// Sits above the component count in the transform flags, whose low byte holds the count itself:
// 256 + 3 means three components with a projected divide.
constexpr uint32_t kTextureTransformProjected = 256;

// Where each attribute lies inside one vertex. size is the least a vertex of the format occupies;
// a call's stride may be larger.
struct SVertexLayout {
    uint32_t size = 0;
    int normal = -1;  // byte offsets; -1 when the format has none
    int color = -1;
    int texCoord = -1;
};

// Adds up the fields in the fixed order the format prescribes: position, normal, point size,
// diffuse, specular, texture coordinates. A plain position with normal, diffuse and one coordinate
// set gives normal 12, colour 24, texCoord 28 and size 36. Format 0 gives size 0, which
// BindVertices() refuses.
SVertexLayout LayoutOf(uint32_t fvf) {
    SVertexLayout layout;
    const uint32_t position = fvf & kFvfPositionMask;
    if (position == kFvfXYZ) {
        layout.size = 12;
    } else if (position == kFvfXYZRHW) {
        layout.size = 16;
    } else if (position != 0) {
        // Position codes rise in steps of 2, each adding one 4-byte weight: 0x006 gives 12 + 4 * 1
        // = 16 bytes and 0x00E gives 12 + 4 * 5 = 32.
        layout.size = 12 + 4 * ((position - 4) / 2);  // blend weights follow the position
    }
    if (fvf & kFvfNormal) {
        layout.normal = static_cast<int>(layout.size);
        layout.size += 12;
    }
    // Point size, like specular below, is not drawn, but its bytes must be counted or the offsets
    // after it would be wrong.
    if (fvf & kFvfPointSize) {
        layout.size += 4;
    }
    if (fvf & kFvfDiffuse) {
        layout.color = static_cast<int>(layout.size);
        layout.size += 4;
    }
    if (fvf & kFvfSpecular) {
        layout.size += 4;
    }
    // The number of coordinate sets sits in bits 8 to 11, and each set is counted as two floats.
    // Only the first set's offset is kept, so both texture stages start from the same coordinates.
    const uint32_t sets = (fvf >> 8) & 0xF;
    if (sets > 0) {
        layout.texCoord = static_cast<int>(layout.size);
        layout.size += 8 * sets;
    }
    return layout;
}

// Turns a primitive count into the number of vertices or indices read: 4 triangles are 12 in a
// list but 6 in a strip or fan. An unknown type gives 0, on which Draw() gives up.
uint32_t GlVertexCount(int primitiveType, uint32_t count) {
    switch (primitiveType) {
        case kPrimPointList:
            return count;
        case kPrimLineList:
            return count * 2;
        case kPrimLineStrip:
            return count + 1;
        case kPrimTriangleList:
            return count * 3;
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
            return count + 2;
        default:
            return 0;
    }
}

// The default serves triangle lists. Unknown types don't get this far, because Draw() has already
// refused their count of 0.
GLenum ModeOf(int primitiveType) {
    switch (primitiveType) {
        case kPrimPointList:
            return GL_POINTS;
        case kPrimLineList:
            return GL_LINES;
        case kPrimLineStrip:
            return GL_LINE_STRIP;
        case kPrimTriangleStrip:
            return GL_TRIANGLE_STRIP;
        case kPrimTriangleFan:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

// Programs built for one set of fragment settings; past these the general one draws.
constexpr size_t kMostProgramVariants = 48;

// The fragment settings a draw sets (as ApplyStage and ApplyRenderStates send them), with
// whatever a disabled stage or test leaves unread set to 0 so that such draws share one.
SGlFragmentKey FragmentKeyOf(const SDrawCall& call) {
    SGlFragmentKey key;
    for (int stage = 0; stage < 2; ++stage) {
        const uint32_t* st = call.stageStates[stage];
        // A stored 0 counts as "not set" and takes the fallback, which suits operations because 0
        // is not a valid one. ApplyStage() has the same rule, and the two must stay in step or a
        // specialised program would draw differently from the general one.
        auto state = [st](int type, uint32_t fallback) {
            return static_cast<int>(st && st[type] ? st[type] : fallback);
        };
        // Without stage states, stage 0 multiplies the texture by the vertex colour and stage 1 is
        // off.
        const int colorOp = state(kTssColorOp, stage == 0 ? kTopModulate : kTopDisable);
        if (colorOp <= static_cast<int>(kTopDisable)) {
            key.colorOp[stage] = colorOp;
            break;  // the program stops at the first disabled stage
        }
        const CTexture* texture = call.textures[stage];
        // A texture that has not been given a GL name counts as absent, and the shader then reads
        // opaque white.
        key.hasTexture[stage] = texture && texture->mDeviceHandle ? 1 : 0;
        const uint32_t flags = call.textureTransformFlags[stage];
        const int count = static_cast<int>(std::min<uint32_t>(flags & 0xFF, 4));
        // Holds the index of the component to divide by, or -1 for no divide. Flags of 256 + 3
        // give count 3 and index 2, so u and v are divided by the third component.
        key.texDivide[stage] = (flags & kTextureTransformProjected) && count >= 2 ? count - 1 : -1;
        key.colorOp[stage] = colorOp;
        // Arguments skip the fallback helper: 0 is a real argument, the diffuse colour, and must
        // not be replaced.
        key.colorArg1[stage] = static_cast<int>(st ? st[kTssColorArg1] : kTaTexture);
        key.colorArg2[stage] = static_cast<int>(st ? st[kTssColorArg2] : kTaCurrent);
        key.alphaOp[stage] = state(kTssAlphaOp, stage == 0 ? kTopModulate : kTopDisable);
        key.alphaArg1[stage] = static_cast<int>(st ? st[kTssAlphaArg1] : kTaTexture);
        key.alphaArg2[stage] = static_cast<int>(st ? st[kTssAlphaArg2] : kTaCurrent);
    }
    const uint32_t* rs = call.renderStates;
    // With the test off both fields stay 0, whatever comparison the game left behind, so such
    // draws share a program. The reference value is not part of the key; it is sent as a uniform.
    if (rs && rs[kRsAlphaTestEnable]) {
        key.alphaTest = 1;
        key.alphaFunc = static_cast<int>(rs[kRsAlphaFunc] ? rs[kRsAlphaFunc] : kCmpAlways);
    }
    return key;
}

// Anything not listed, including an unset 0, becomes GL_ONE.
GLenum BlendOf(uint32_t blend) {
    switch (blend) {
        case kBlendZero:
            return GL_ZERO;
        case kBlendSrcColor:
            return GL_SRC_COLOR;
        case kBlendInvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case kBlendSrcAlpha:
            return GL_SRC_ALPHA;
        case kBlendInvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case kBlendDestAlpha:
            return GL_DST_ALPHA;
        case kBlendInvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case kBlendDestColor:
            return GL_DST_COLOR;
        case kBlendInvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
        default:
            return GL_ONE;
    }
}

// An unset 0 falls to the default, less-or-equal, so a draw with depth testing on but no
// comparison given still shows.
GLenum CompareOf(uint32_t compare) {
    switch (compare) {
        case kCmpNever:
            return GL_NEVER;
        case kCmpLess:
            return GL_LESS;
        case kCmpEqual:
            return GL_EQUAL;
        case kCmpGreater:
            return GL_GREATER;
        case kCmpNotEqual:
            return GL_NOTEQUAL;
        case kCmpGreaterEqual:
            return GL_GEQUAL;
        case kCmpAlways:
            return GL_ALWAYS;
        default:
            return GL_LEQUAL;
    }
}

GLint AddressOf(uint32_t address) {
    switch (address) {
        case kTaddressMirror:
            return GL_MIRRORED_REPEAT;
        case kTaddressClamp:
            return GL_CLAMP_TO_EDGE;
        case 4:  // border: the game never sets a border colour, so black
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

// Splits a 0xAARRGGBB word into RGBA floats: 0x80FF0000 becomes (1, 0, 0, 0.502).
void SetColor(CGlStateCache& state, GLint location, uint32_t argb) {
    state.Uniform4f(location, float((argb >> 16) & 0xFF) / 255.0f,
                    float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
                    float(argb >> 24) / 255.0f);
}

// Compares bits, not values. 0.0 and -0.0 count as different, which costs no more than sending the
// matrices once again.
bool SameMatrix(const qmxmath::Mat4& a, const qmxmath::Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

}  // namespace

CGlRenderDevice::~CGlRenderDevice() {
    Release();
}

// Every entry point that touches GL goes through here first. It is false before Init(), after
// Release() and when the window is gone. The early return avoids a context switch on each draw
// when nothing has changed.
bool CGlRenderDevice::MakeCurrent() {
    if (!mContext || !mWindow || !mWindow->GetSdlWindow()) {
        return false;
    }
    if (SDL_GL_GetCurrentContext() == mContext &&
        SDL_GL_GetCurrentWindow() == mWindow->GetSdlWindow()) {
        return true;
    }
    return SDL_GL_MakeCurrent(mWindow->GetSdlWindow(), mContext) == 0;
}

// Needs mWindow to be set. The size is asked for again each time because the window may have been
// resized since.
void CGlRenderDevice::UpdateDrawableSize() {
    mWindow->GetDrawableSize(mDrawableWidth, mDrawableHeight);
}

// Returns 1 on success and -1 on failure. The first call creates the context and everything in it;
// later calls keep those and only make the context current again and refresh the viewport.
int CGlRenderDevice::Init(CWindowSystem* window, const SDeviceParams& params) {
    auto* sdl = dynamic_cast<CSdlWindowSystem*>(window);
    if (!sdl || !sdl->GetSdlWindow() || params.width <= 0 || params.height <= 0) {
        LogMessage(ELogSeverity::Error, kGlRenderDeviceSource, __LINE__,
                   L"No SDL window for the GL device.");
        return -1;
    }
    mWindow = sdl;
    if (!mContext) {
        // SDL also makes the new context current, so the GL calls below need no MakeCurrent().
        mContext = SDL_GL_CreateContext(sdl->GetSdlWindow());
        if (!mContext) {
            LogMessage(ELogSeverity::Error, kGlRenderDeviceSource, __LINE__, L"GL context: %s",
                       FromUtf8(SDL_GetError()).c_str());
            return -1;
        }
        // The general program is built when a draw first needs it: most draws take one
        // built for their own settings, and a start that never needs it skips its compile.
        if (epoxy_gl_version() < 33) {
            LogMessage(ELogSeverity::Error, kGlRenderDeviceSource, __LINE__,
                       L"OpenGL 3.3 is not available (%i).", epoxy_gl_version());
            Release();
            return -1;
        }
        // A core profile draws nothing without a bound vertex array. This single one stays bound,
        // and BindVertices() rewrites its attributes for each draw.
        glGenVertexArrays(1, &mVertexArray);
        glBindVertexArray(mVertexArray);
        mVertices.Create();
        mIndices.Create();
        glGenSamplers(2, mSamplers);
        for (int stage = 0; stage < 2; ++stage) {
            // A bound sampler object overrides the texture's own filter and wrap settings. Each
            // stays on its unit, so the same texture can be shown with different settings without
            // touching the texture.
            glBindSampler(stage, mSamplers[stage]);
            mSamplerStates[stage] = {};
        }
        // The game's front faces wind clockwise as seen on the screen.
        glFrontFace(GL_CW);
        // The cache may still describe an earlier context, whose state this one does not share.
        ForgetState();
        // The game paces its own frames.
        SDL_GL_SetSwapInterval(0);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        LogMessage(ELogSeverity::Info, kGlRenderDeviceSource, __LINE__, L"OpenGL %i.%i on %s.",
                   epoxy_gl_version() / 10, epoxy_gl_version() % 10,
                   FromUtf8(renderer ? renderer : "?").c_str());
    } else if (!MakeCurrent()) {
        LogMessage(ELogSeverity::Error, kGlRenderDeviceSource, __LINE__, L"GL context: %s",
                   FromUtf8(SDL_GetError()).c_str());
        return -1;
    }
    UpdateDrawableSize();
    glViewport(0, 0, mDrawableWidth, mDrawableHeight);
    return 1;
}

int CGlRenderDevice::ReInit(CWindowSystem* window, const SDeviceParams& params, int /*flag*/) {
    // The context lives with the device; only the window's size or mode changed.
    return Init(window, params);
}

// The interval belongs to the current context, so it does nothing before Init(), and the first
// Init() sets it back to 0.
void CGlRenderDevice::SetSwapInterval(int interval) {
    if (MakeCurrent()) {
        SDL_GL_SetSwapInterval(interval);
    }
}

// Lists the sizes of at least the given minimum, each once, ordered by width and then height, with
// its refresh rates ascending. The list is empty when SDL's video can't start or nothing is large
// enough.
std::vector<SDisplayModeI> CGlRenderDevice::FindModes(int minWidth, int minHeight,
                                                      int /*fullScreen*/) {
    std::vector<SDisplayModeI> modes;
    // The game asks before its window exists; the start it makes is the window's.
    if (!HoldSdlVideo()) {
        return modes;
    }
    // SDL answers with a negative index on failure; the std::max calls below turn that into the
    // first display.
    const int display =
        mWindow && mWindow->GetSdlWindow() ? SDL_GetWindowDisplayIndex(mWindow->GetSdlWindow()) : 0;
    const int count = SDL_GetNumDisplayModes(std::max(display, 0));
    auto add = [&](const SDL_DisplayMode& mode) {
        if (mode.w < minWidth || mode.h < minHeight) {
            return;
        }
        // SDL reports 0 for an unknown rate; 60 stands in, so no entry has a rate of 0.
        const int rate = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        // SDL lists one size several times, by rate and pixel format. 1920x1080 at 144, 60 and 60
        // ends up as one entry with the rates 60 and 144.
        auto it = std::find_if(modes.begin(), modes.end(), [&](const SDisplayModeI& m) {
            return m.width == mode.w && m.height == mode.h;
        });
        if (it == modes.end()) {
            modes.push_back({mode.w, mode.h, {}});
            // push_back may move the elements, so the iterator has to be taken anew.
            it = modes.end() - 1;
        }
        if (std::find(it->refreshRates.begin(), it->refreshRates.end(), rate) ==
            it->refreshRates.end()) {
            it->refreshRates.push_back(rate);
        }
    };
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(std::max(display, 0), i, &mode) == 0) {
            add(mode);
        }
    }
    // Reached when the display lists no modes, when the query fails (a negative count skips the
    // loop) or when all are too small. The desktop mode has to meet the same minimum.
    if (modes.empty()) {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(std::max(display, 0), &desktop) == 0) {
            add(desktop);
        }
    }
    for (SDisplayModeI& mode : modes) {
        std::sort(mode.refreshRates.begin(), mode.refreshRates.end());
    }
    std::sort(modes.begin(), modes.end(), [](const SDisplayModeI& a, const SDisplayModeI& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return modes;
}

int CGlRenderDevice::Clear(uint32_t color) {
    if (!MakeCurrent()) {
        return -1;
    }
    UpdateDrawableSize();
    glViewport(0, 0, mDrawableWidth, mDrawableHeight);
    // glClear obeys the write masks. If the last draw had depth or colour writes off, the clear
    // would leave the old contents without these two lines.
    mState.ColorMask(0xF);
    mState.DepthMask(true);
    glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                 float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return 1;
}

// Takes in a changed window size before the frame is drawn, as the viewport is not set again by
// the draws.
int CGlRenderDevice::Begin() {
    if (!MakeCurrent()) {
        return -1;
    }
    UpdateDrawableSize();
    glViewport(0, 0, mDrawableWidth, mDrawableHeight);
    mInFrame = true;
    return 1;
}

// Swapping shows the frame. What the back buffer holds afterwards is undefined, so ReadFrame() has
// to come before this.
int CGlRenderDevice::End() {
    if (!MakeCurrent()) {
        return -1;
    }
    mInFrame = false;
    SDL_GL_SwapWindow(mWindow->GetSdlWindow());
    return 1;
}

// Does nothing without a context, so the destructor may follow an explicit call. GL objects have
// to be deleted while the context is current, and the context is detached from the window before
// it is deleted.
void CGlRenderDevice::Release() {
    if (!mContext) {
        return;
    }
    if (MakeCurrent()) {
        ReleasePrograms();
        glDeleteSamplers(2, mSamplers);
        mVertices.Release();
        mIndices.Release();
        glDeleteVertexArrays(1, &mVertexArray);
        SDL_GL_MakeCurrent(mWindow->GetSdlWindow(), nullptr);
    }
    // Without its window the context still goes, and every GL name with it.
    mSamplers[0] = mSamplers[1] = 0;
    mVertexArray = 0;
    SDL_GL_DeleteContext(mContext);
    mContext = nullptr;
    mInFrame = false;
    // The set holds plain pointers to textures that may be gone before another context exists.
    mStaleTextures.clear();
    ForgetState();
}

// To be called whenever GL's real state may differ from what is remembered. The matrices have a
// flag of their own beside the cache, and it must be cleared with it.
void CGlRenderDevice::ForgetState() {
    mState.Reset();
    mTransformsKnown = false;
}

// Needs a current context. The failure mark is cleared so that the next context tries the general
// program afresh.
void CGlRenderDevice::ReleasePrograms() {
    for (SProgramVariant& variant : mVariants) {
        if (variant.program) {
            variant.program->Release();
        }
    }
    mVariants.clear();
    mProgram.Release();
    mProgramFailed = false;
    // mCurrent may point into a variant that was just destroyed; the general program is a member
    // and outlives them.
    mCurrent = &mProgram;
}

// Builds on first use and remembers a failure, so a program that can't be built is not compiled
// again for each draw. The program returned then has the name 0.
const CGlFixedProgram& CGlRenderDevice::GeneralProgram() {
    if (!mProgram.GetProgram() && !mProgramFailed) {
        if (!mProgram.Build()) {
            mProgramFailed = true;
            LogMessage(ELogSeverity::Error, kGlRenderDeviceSource, __LINE__,
                       L"The general GL program does not build: draws that need it show nothing.");
        }
        mState.ForgetProgram();
    }
    return mProgram;
}

// Finds the program built for this call's fragment settings, builds it if there is room, and
// otherwise falls back to the general one. It has to run before the Apply methods and
// BindVertices(), which write their uniforms through mCurrent.
const CGlFixedProgram& CGlRenderDevice::UseProgramFor(const SDrawCall& call) {
    const CGlFixedProgram* program = nullptr;
    if (mSpecialise) {
        const SGlFragmentKey key = FragmentKeyOf(call);
        auto found = std::find_if(mVariants.begin(), mVariants.end(),
                                  [&key](const SProgramVariant& v) { return v.key == key; });
        // Once 48 variants exist, a new combination of settings is drawn by the general program;
        // those already built remain in use.
        if (found == mVariants.end() && mVariants.size() < kMostProgramVariants) {
            auto built = std::make_unique<CGlFixedProgram>();
            // A failed build is stored as an empty entry. The key is then found next time and goes
            // straight to the general program rather than being compiled at every draw.
            if (!built->Build(&key)) {
                built.reset();
            }
            // Building put the new program in use behind the cache's back.
            mState.ForgetProgram();
            mVariants.push_back({key, std::move(built)});
            found = mVariants.end() - 1;
        }
        if (found != mVariants.end() && found->program) {
            // Variants are held by pointer, so mCurrent stays valid when mVariants grows and moves
            // its entries.
            program = found->program.get();
            ++mSpecialisedDraws;
        }
    }
    if (!program) {
        program = &GeneralProgram();
    }
    // Uniform values belong to one program. After a switch the new program may hold matrices from
    // an older draw, so ApplyTransforms() must send them even if they equal the last ones.
    if (mState.UseProgram(program->GetProgram())) {
        mTransformsKnown = false;
    }
    mCurrent = program;
    return *program;
}

// Reserves a GL name and queues the texture; SendStaleTextures() sends the pixels. Several uploads
// before a draw cost a single transfer. The queue keeps the address, so the texture must stay in
// place until it is sent or passed to DeleteTexture().
void CGlRenderDevice::UploadTexture(CTexture& texture) {
    // GL will read width * height words from the pixel array, so a count that differs from that is
    // refused here.
    if (texture.GetWidth() <= 0 || texture.GetHeight() <= 0 ||
        texture.GetPixelCount() != static_cast<size_t>(texture.GetWidth()) * texture.GetHeight() ||
        !MakeCurrent()) {
        return;
    }
    GLuint name = static_cast<GLuint>(texture.mDeviceHandle);
    if (!name) {
        glGenTextures(1, &name);
        texture.mDeviceHandle = name;
    }
    mStaleTextures.insert(&texture);
}

void CGlRenderDevice::SendStaleTextures(const SDrawCall& call) {
    // Every draw asks: most frames have nothing waiting.
    if (mStaleTextures.empty()) {
        return;
    }
    for (const CTexture* texture : call.textures) {
        // Erasing doubles as the test for waiting, so a texture used by both stages is sent once.
        // Textures this call does not use stay queued.
        if (!texture || mStaleTextures.erase(texture) == 0) {
            continue;
        }
        mState.BindTextureToEdit(static_cast<GLuint>(texture->mDeviceHandle));
        // Rows are packed without gaps. Both settings are global to the context, so they are
        // stated here rather than assumed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // 0xAARRGGBB words: BGRA read as a packed 32-bit value, whatever the byte order. A
        // picture loaded from a file is decoded here, at the first draw that shows it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->GetWidth(), texture->GetHeight(), 0,
                     GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texture->GetPixels().data());
        // Only level 0 is ever supplied; telling GL so keeps the texture complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // X8R8G8B8 has no alpha: its top byte is padding.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A,
                        texture->GetFormat() == kFormatX8R8G8B8 ? GL_ONE : GL_ALPHA);
    }
}

// Leaves the queue first, or a later draw could follow a pointer to a destroyed texture. The
// handle is zeroed even when the context can't be made current, so a later upload starts with a
// new name.
void CGlRenderDevice::DeleteTexture(CTexture& texture) {
    mStaleTextures.erase(&texture);
    GLuint name = static_cast<GLuint>(texture.mDeviceHandle);
    texture.mDeviceHandle = 0;
    if (name && MakeCurrent()) {
        glDeleteTextures(1, &name);
        // GL may hand the same name out again. A cache that still believed it bound would skip
        // binding the new texture.
        mState.ForgetTexture(name);
    }
}

void CGlRenderDevice::DeleteVertices(uintptr_t /*handle*/) {
    // Vertices are streamed with each draw; the device keeps no copies to free.
}

// Translates the call's render states, or kDefaults if it has none. Those defaults mean no
// blending, culling, lighting or alpha test, with colour and depth writes on.
void CGlRenderDevice::ApplyRenderStates(const SDrawCall& call) {
    const SGlFixedUniforms& u = mCurrent->GetUniforms();
    static const std::vector<uint32_t> kDefaults = [] {
        std::vector<uint32_t> states(kRenderStateCount, 0);
        states[kRsColorWriteEnable] = 0xF;
        states[kRsZWriteEnable] = 1;
        return states;
    }();
    const uint32_t* rs = call.renderStates ? call.renderStates : kDefaults.data();

    if (rs[kRsAlphaBlendEnable]) {
        mState.Blend(true);
        mState.BlendFunc(BlendOf(rs[kRsSrcBlend]), BlendOf(rs[kRsDestBlend]));
    } else {
        mState.Blend(false);
    }
    mState.ColorMask(rs[kRsColorWriteEnable]);
    if (call.zTest) {
        mState.DepthTest(true);
        mState.DepthFunc(CompareOf(rs[kRsZFunc]));
        mState.DepthMask(rs[kRsZWriteEnable] != 0);
    } else {
        // Without the depth test the fixed pipeline writes no depth either.
        mState.DepthTest(false);
    }
    switch (rs[kRsCullMode]) {
        // glFrontFace(GL_CW) in Init() makes clockwise triangles the front ones, so culling
        // clockwise means culling GL_FRONT. Changing one without the other would turn models
        // inside out.
        case kCullCW:
            mState.Cull(true);
            mState.CullFace(GL_FRONT);
            break;
        case kCullCCW:
            mState.Cull(true);
            mState.CullFace(GL_BACK);
            break;
        default:
            mState.Cull(false);
            break;
    }
    // In a specialised program these two locations are -1, as the key has already fixed the test.
    // The reference below is a uniform in both kinds.
    mState.Uniform1i(u.alphaTest, rs[kRsAlphaTestEnable] ? 1 : 0);
    mState.Uniform1i(u.alphaFunc,
                     static_cast<GLint>(rs[kRsAlphaFunc] ? rs[kRsAlphaFunc] : kCmpAlways));
    // Stays in 0..255 because the shader scales alpha up and rounds before comparing: alpha 0.5
    // becomes 128 and passes "greater or equal" against 128.
    mState.Uniform1f(u.alphaRef, float(rs[kRsAlphaRef] & 0xFF));
    SetColor(mState, u.tFactor, rs[kRsTextureFactor]);
    mState.Uniform1i(u.lighting, rs[kRsLighting] ? 1 : 0);
    // With lighting off the shader does not read the light uniforms, so old values may stay in
    // them.
    if (rs[kRsLighting]) {
        ApplyLighting(call);
    }
}

// Works out here the part of the lighting that is equal for all vertices; the shader adds the
// diffuse part by normal and clamps. With global ambient 0x808080 (0.502), light ambient 0.2,
// material ambient 0.5 and emissive 0.1, the base is 0.1 + 0.702 * 0.5 = 0.451.
void CGlRenderDevice::ApplyLighting(const SDrawCall& call) {
    const SGlFixedUniforms& u = mCurrent->GetUniforms();
    const SMaterial& m = call.material;
    const uint32_t ambient = call.renderStates ? call.renderStates[kRsAmbient] : 0;
    float base[3] = {float((ambient >> 16) & 0xFF) / 255.0f, float((ambient >> 8) & 0xFF) / 255.0f,
                     float(ambient & 0xFF) / 255.0f};
    static const SLight kNoLight;
    const SLight& light = call.light ? *call.light : kNoLight;
    if (light.enabled) {
        base[0] += light.ambient.r;
        base[1] += light.ambient.g;
        base[2] += light.ambient.b;
    }
    mState.Uniform3f(u.litBase, m.emissive.r + base[0] * m.ambient.r,
                     m.emissive.g + base[1] * m.ambient.g, m.emissive.b + base[2] * m.ambient.b);
    // Only a directional light shines here; point and spot lights add their ambient part.
    const bool directional = light.enabled && light.type == 3;
    // Zero diffuse makes the shader's directional term vanish, so no separate switch is needed for
    // the other light types.
    mState.Uniform3f(u.lightDiffuse, directional ? light.diffuse.r : 0.0f,
                     directional ? light.diffuse.g : 0.0f, directional ? light.diffuse.b : 0.0f);
    float d[3] = {light.direction[0], light.direction[1], light.direction[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The shader takes a dot product as the cosine, which needs unit length: (0, -3, 4) becomes
    // (0, -0.6, 0.8). A zero direction is left alone, as dividing would give NaN.
    if (length > 0.0f) {
        d[0] /= length;
        d[1] /= length;
        d[2] /= length;
    }
    mState.Uniform3f(u.lightDirection, d[0], d[1], d[2]);
}

// Sends one stage's texture, operations, sampler settings and coordinate transform. The fragment
// settings must be derived as in FragmentKeyOf(); the transform and coordinate generation belong
// to the vertex shader and stay uniforms in both kinds of program.
void CGlRenderDevice::ApplyStage(const SDrawCall& call, int stage) {
    const SGlFixedUniforms& u = mCurrent->GetUniforms();
    const CTexture* texture = call.textures[stage];
    const GLuint name = texture ? static_cast<GLuint>(texture->mDeviceHandle) : 0;
    mState.BindTexture(stage, name);
    mState.Uniform1i(u.hasTexture[stage], name ? 1 : 0);

    const uint32_t* st = call.stageStates[stage];
    auto state = [st](int type, uint32_t fallback) { return st && st[type] ? st[type] : fallback; };
    const uint32_t colorOp = state(kTssColorOp, stage == 0 ? kTopModulate : kTopDisable);
    mState.Uniform1i(u.colorOp[stage], static_cast<GLint>(colorOp));
    mState.Uniform1i(u.colorArg1[stage], static_cast<GLint>(st ? st[kTssColorArg1] : kTaTexture));
    mState.Uniform1i(u.colorArg2[stage], static_cast<GLint>(st ? st[kTssColorArg2] : kTaCurrent));
    mState.Uniform1i(u.alphaOp[stage], static_cast<GLint>(state(
                                           kTssAlphaOp, stage == 0 ? kTopModulate : kTopDisable)));
    mState.Uniform1i(u.alphaArg1[stage], static_cast<GLint>(st ? st[kTssAlphaArg1] : kTaTexture));
    mState.Uniform1i(u.alphaArg2[stage], static_cast<GLint>(st ? st[kTssAlphaArg2] : kTaCurrent));
    // The fragment shader stops at a disabled stage, so its sampler and coordinate settings are
    // never read and can keep their old values.
    if (colorOp == kTopDisable) {
        return;
    }

    SSamplerState sampler;
    // Only point filtering maps to nearest; every other filter is drawn as linear.
    sampler.magFilter = state(kTssMagFilter, kTexfLinear) == kTexfPoint ? GL_NEAREST : GL_LINEAR;
    sampler.minFilter = state(kTssMinFilter, kTexfLinear) == kTexfPoint ? GL_NEAREST : GL_LINEAR;
    sampler.wrapS = AddressOf(state(kTssAddressU, kTaddressWrap));
    sampler.wrapT = AddressOf(state(kTssAddressV, kTaddressWrap));
    SSamplerState& current = mSamplerStates[stage];
    // Sampler settings live in the sampler object, not in the program, so they survive program
    // switches. mSamplerStates mirrors them, and only differences are sent.
    if (sampler.magFilter != current.magFilter) {
        glSamplerParameteri(mSamplers[stage], GL_TEXTURE_MAG_FILTER, sampler.magFilter);
    }
    if (sampler.minFilter != current.minFilter) {
        glSamplerParameteri(mSamplers[stage], GL_TEXTURE_MIN_FILTER, sampler.minFilter);
    }
    if (sampler.wrapS != current.wrapS) {
        glSamplerParameteri(mSamplers[stage], GL_TEXTURE_WRAP_S, sampler.wrapS);
    }
    if (sampler.wrapT != current.wrapT) {
        glSamplerParameteri(mSamplers[stage], GL_TEXTURE_WRAP_T, sampler.wrapT);
    }
    current = sampler;

    const uint32_t flags = call.textureTransformFlags[stage];
    // The count is capped at 4, the number of components a coordinate has.
    const int count = static_cast<int>(std::min<uint32_t>(flags & 0xFF, 4));
    mState.Uniform1i(u.texCount[stage], count);
    mState.Uniform1i(u.texDivide[stage],
                     (flags & kTextureTransformProjected) && count >= 2 ? count - 1 : -1);
    // With a count of 0 the shader leaves the coordinate untransformed and does not read the
    // matrix.
    if (count > 0) {
        mState.UniformMatrix4(u.texMatrix[stage], &call.textureTransform[stage].m[0][0]);
    }
    // The coordinate index's high word asks for generated coordinates (camera-space
    // normal 1, position 2, reflection 3).
    mState.Uniform1i(u.texGen[stage],
                     static_cast<GLint>(st ? (st[kTssTexCoordIndex] >> 16) & 3 : 0));
}

// Streams the vertices and points the attributes at them. The pointers are set for every draw
// because the upload's offset and the format can both change.
bool CGlRenderDevice::BindVertices(const SDrawCall& call, uint32_t count) {
    const SVertexLayout layout = LayoutOf(call.fvf);
    // A stride smaller than the layout would make attributes read into the next vertex. A larger
    // one is fine, the extra bytes are skipped.
    if (layout.size == 0 || call.stride < layout.size) {
        return false;
    }
    const SGlFixedUniforms& u = mCurrent->GetUniforms();
    // Only the vertices the draw reads: all of them when indexed, else the first `count`.
    const uint32_t used = call.indices ? call.vertexCount : count;
    const GLintptr base = mVertices.Upload(call.vertices, GLsizeiptr(used) * call.stride);
    if (base < 0) {
        return false;
    }
    const GLsizei stride = static_cast<GLsizei>(call.stride);
    // With a vertex buffer bound, GL takes this pointer argument as a byte offset into the buffer
    // and not as an address.
    auto offset = [base](int bytes) {
        return reinterpret_cast<const void*>(uintptr_t(base) + uintptr_t(bytes));
    };
    mState.AttributeArray(kAttribPosition, true);
    // Three floats whatever the format: blend weights or a fourth position component are stepped
    // over by the stride.
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    if (layout.color >= 0) {
        mState.AttributeArray(kAttribColor, true);
        // D3DCOLOR is 0xAARRGGBB: bytes B, G, R, A, which GL_BGRA reads as RGBA.
        glVertexAttribPointer(kAttribColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              offset(layout.color));
    } else {
        // The shader uses white when hasColor is 0, so the attribute's leftover value does not
        // matter.
        mState.AttributeArray(kAttribColor, false);
    }
    mState.Uniform1i(u.hasColor, layout.color >= 0 ? 1 : 0);
    if (layout.texCoord >= 0) {
        mState.AttributeArray(kAttribTexCoord, true);
        glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              offset(layout.texCoord));
    } else {
        mState.AttributeArray(kAttribTexCoord, false);
        // A disabled array feeds the attribute's current value to each vertex, so it is set to
        // make the coordinate (0, 0).
        glVertexAttrib4f(kAttribTexCoord, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    if (layout.normal >= 0) {
        mState.AttributeArray(kAttribNormal, true);
        glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(layout.normal));
    } else {
        mState.AttributeArray(kAttribNormal, false);
    }
    mState.Uniform1i(u.hasNormal, layout.normal >= 0 ? 1 : 0);
    return true;
}

// Returns 1 when the draw was issued and -1 when it was refused. The program is chosen first,
// since all later steps write uniforms into it, and the GL draw comes last.
int CGlRenderDevice::Draw(const SDrawCall& call) {
    if (!call.vertices || call.vertexCount == 0 || !MakeCurrent()) {
        return -1;
    }
    uint32_t count = GlVertexCount(call.primitiveType, static_cast<uint32_t>(call.primitiveCount));
    if (count == 0) {
        return -1;
    }
    if (call.indices) {
        // The primitive count may promise more than the arrays hold; the smaller number wins. 10
        // listed triangles ask for 30 indices, but with 24 given only 8 are drawn.
        count = std::min(count, call.indexCount);
        // A broken model must not make the driver read past the vertices.
        for (uint32_t i = 0; i < count; ++i) {
            if (call.indices[i] >= call.vertexCount) {
                return -1;
            }
        }
    } else {
        count = std::min(count, call.vertexCount);
    }
    const SGlFixedUniforms& u = UseProgramFor(call).GetUniforms();
    if (!BindVertices(call, count)) {
        return -1;
    }
    ApplyTransforms(call);
    const SColorValue& tint = call.material.diffuse;
    // The opacity comes from call.alpha; the alpha of the material's diffuse colour is not used.
    mState.Uniform4f(u.material, tint.r, tint.g, tint.b, call.alpha);
    ApplyRenderStates(call);
    // Before either stage binds: sending a texture binds it on the first unit.
    SendStaleTextures(call);
    ApplyStage(call, 0);
    ApplyStage(call, 1);

    const GLenum mode = ModeOf(call.primitiveType);
    if (call.indices) {
        // Indices are 32-bit, hence 4 bytes each here and GL_UNSIGNED_INT below. The result is the
        // byte offset of this draw's indices in the buffer, negative on failure.
        const GLintptr at = mIndices.Upload(call.indices, GLsizeiptr(count) * 4);
        if (at < 0) {
            return -1;
        }
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(at)));
    } else {
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    }
    return 1;
}

// Sends the matrices only if one has changed or the program has. The remembered copies are trusted
// only while mTransformsKnown is set.
void CGlRenderDevice::ApplyTransforms(const SDrawCall& call) {
    // Most draws of a frame share the view and projection, and a mesh's parts its world.
    if (mTransformsKnown && SameMatrix(call.world, mWorld) && SameMatrix(call.view, mView) &&
        SameMatrix(call.projection, mProjection)) {
        return;
    }
    mWorld = call.world;
    mView = call.view;
    mProjection = call.projection;
    mTransformsKnown = true;
    const SGlFixedUniforms& u = mCurrent->GetUniforms();
    // Row vectors multiply from the left, so the product reads in the order applied: world, then
    // view, then projection. The shader needs worldView alone for camera-space coordinates and
    // world alone for lighting.
    const qmxmath::Mat4 worldView = call.world * call.view;
    const qmxmath::Mat4 worldViewProj = worldView * call.projection;
    mState.UniformMatrix4(u.worldViewProj, &worldViewProj.m[0][0]);
    mState.UniformMatrix4(u.worldView, &worldView.m[0][0]);
    mState.UniformMatrix4(u.world, &call.world.m[0][0]);
}

// Copies the back buffer into image as 0xAARRGGBB words, top row first. It returns false and
// leaves image untouched when the context can't be made current or the window has no area.
bool CGlRenderDevice::ReadFrame(SFrameImage& image) {
    if (!MakeCurrent()) {
        return false;
    }
    UpdateDrawableSize();
    if (mDrawableWidth <= 0 || mDrawableHeight <= 0) {
        return false;
    }
    image.width = mDrawableWidth;
    image.height = mDrawableHeight;
    std::vector<uint32_t> rows(static_cast<size_t>(image.width) * image.height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 rows.data());
    // GL's first row is the bottom one.
    image.pixels.resize(rows.size());
    // Turns the picture over: in an image 3 rows high, y = 0 copies GL's row 2 and y = 2 copies
    // row 0.
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(image.height - 1 - y) * image.width,
                    image.width, image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width);
    }
    return true;
}

}  // namespace qmxsdl
