#pragma once
// The OpenGL 3.3 core render device: each fully described draw of the render system is
// turned into GL state and one draw of the fixed-pipeline program. Textures keep a GL copy
// of their CPU pixels (re-sent after every unlock); vertices are streamed per draw. States
// and uniforms go to GL only when they change (GlStateCache.h). The
// picture covers the whole drawable: the projection stretches the game's 2D space over
// it. The frame can be read back for screenshots and tests.
// LIMITATIONS: needs the SDL window system's window; no multisampling, no mipmaps; every
// draw streams its vertices anew; a device is never lost.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "FrameImage.h"
#include "GlFixedProgram.h"
#include "GlStateCache.h"
#include "GlStreamBuffer.h"
#include "qmxcore/RenderDevice.h"

namespace qmxsdl {

class CSdlWindowSystem;

class CGlRenderDevice : public qmxcore::CRenderDevice {
public:
    ~CGlRenderDevice() override;

    int Init(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params) override;
    int ReInit(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params,
               int flag) override;
    int TestCooperativeLevel() override { return mContext ? 0 : -1; }
    std::vector<qmxcore::SDisplayModeI> FindModes(int minWidth, int minHeight,
                                                  int fullScreen) override;
    int Clear(uint32_t color) override;
    int Begin() override;
    int End() override;
    void Release() override;

    void UploadTexture(qmxcore::CTexture& texture) override;
    void DeleteTexture(qmxcore::CTexture& texture) override;
    void DeleteVertices(uintptr_t handle) override;

    int Draw(const qmxcore::SDrawCall& call) override;

    // The back buffer as it stands (call before End, which shows it). False without a frame.
    bool ReadFrame(SFrameImage& image);
    // Drawable size in pixels.
    int GetDrawableWidth() const { return mDrawableWidth; }
    int GetDrawableHeight() const { return mDrawableHeight; }
    // Swap interval: 0 runs free (the game paces itself), 1 waits for the display.
    void SetSwapInterval(int interval);
    // State and uniform calls sent to GL since the context was made (the rest were skipped).
    uint64_t GetStateCallsSent() const { return mState.GetCallsSent(); }
    // Each draw takes a program built for its fragment settings (on its first use), whose
    // settings are constants: the software rasteriser then runs only the operations the
    // draw asks for. Off, every draw takes the one general program (the pixels are the same).
    void SetSpecialisedPrograms(bool on) { mSpecialise = on; }
    // Draws made with a specialised program since the context was made.
    uint64_t GetSpecialisedDraws() const { return mSpecialisedDraws; }

private:
    struct SSamplerState {
        GLint minFilter = 0;
        GLint magFilter = 0;
        GLint wrapS = 0;
        GLint wrapT = 0;
    };

    bool MakeCurrent();
    void UpdateDrawableSize();
    void ApplyRenderStates(const qmxcore::SDrawCall& call);
    void ApplyStage(const qmxcore::SDrawCall& call, int stage);
    // Gives GL the pixels of the draw's textures that changed since they were last sent.
    void SendStaleTextures(const qmxcore::SDrawCall& call);
    void ApplyLighting(const qmxcore::SDrawCall& call);
    bool BindVertices(const qmxcore::SDrawCall& call, uint32_t count);
    void ApplyTransforms(const qmxcore::SDrawCall& call);
    void ForgetState();
    // The program for the draw, in use, with its uniforms.
    const CGlFixedProgram& UseProgramFor(const qmxcore::SDrawCall& call);
    // The program for any settings, built on its first use.
    const CGlFixedProgram& GeneralProgram();
    void ReleasePrograms();

    struct SProgramVariant {
        SGlFragmentKey key;
        std::unique_ptr<CGlFixedProgram> program;  // null: it did not build
    };

    CSdlWindowSystem* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    CGlFixedProgram mProgram;
    bool mProgramFailed = false;  // its build failed: not tried again in this context
    std::vector<SProgramVariant> mVariants;
    const CGlFixedProgram* mCurrent = &mProgram;
    bool mSpecialise = true;
    uint64_t mSpecialisedDraws = 0;
    GLuint mVertexArray = 0;
    CGlStreamBuffer mVertices{GL_ARRAY_BUFFER};
    CGlStreamBuffer mIndices{GL_ELEMENT_ARRAY_BUFFER};
    GLuint mSamplers[2] = {0, 0};
    SSamplerState mSamplerStates[2];
    CGlStateCache mState;
    // The transforms the matrix uniforms were made from.
    bool mTransformsKnown = false;
    qmxmath::Mat4 mWorld;
    qmxmath::Mat4 mView;
    qmxmath::Mat4 mProjection;
    int mDrawableWidth = 0;
    int mDrawableHeight = 0;
    bool mInFrame = false;
    // Textures whose pixels GL has not been given yet: they go with the first draw that
    // uses them, so a start that loads every window's pictures sends only those it shows,
    // and a texture rewritten several times between draws is sent once.
    std::unordered_set<const qmxcore::CTexture*> mStaleTextures;
};

}  // namespace qmxsdl
