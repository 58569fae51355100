/*
 * Forwards the render device calls to an owned OpenGL device and passes the setup, clear, frame
 * and draw calls to a null device's record first. The caller gets the OpenGL result; the record's
 * own results are dropped. Mode queries, texture and vertex handling and release go to OpenGL
 * alone. After a run, a test compares the recorded draws with a headless run's through the
 * comparison function below.
 */
#pragma once
// A device that draws through OpenGL and keeps the null device's record of every call, so
// a desktop test reads the pixels back and compares the draw list with a headless run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"

namespace desktoptest {

class CTeeDevice : public qmxcore::CRenderDevice {
public:
    explicit CTeeDevice(std::unique_ptr<qmxsdl::CGlRenderDevice> gl) : mGl(std::move(gl)) {
        // Switched on before Init, as the headless test does with its own null device, so both
        // records cover the same span of calls.
        mRecord.SetRecording(true);
    }

    int Init(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params) override {
        mRecord.Init(window, params);
        return mGl->Init(window, params);
    }
    int ReInit(qmxcore::CWindowSystem* window, const qmxcore::SDeviceParams& params,
               int flag) override {
        mRecord.ReInit(window, params, flag);
        return mGl->ReInit(window, params, flag);
    }
    int TestCooperativeLevel() override { return mGl->TestCooperativeLevel(); }
    std::vector<qmxcore::SDisplayModeI> FindModes(int w, int h, int full) override {
        return mGl->FindModes(w, h, full);
    }
    int Clear(uint32_t color) override {
        mRecord.Clear(color);
        return mGl->Clear(color);
    }
    int Begin() override {
        mRecord.Begin();
        return mGl->Begin();
    }
    int End() override {
        mRecord.End();
        return mGl->End();
    }
    // The record is left alone here, so a release does not touch the draws a test still has to
    // compare.
    void Release() override { mGl->Release(); }
    void UploadTexture(qmxcore::CTexture& texture) override { mGl->UploadTexture(texture); }
    void DeleteTexture(qmxcore::CTexture& texture) override { mGl->DeleteTexture(texture); }
    void DeleteVertices(uintptr_t handle) override { mGl->DeleteVertices(handle); }
    int Draw(const qmxcore::SDrawCall& call) override {
        mRecord.Draw(call);
        const int result = mGl->Draw(call);
        // Only a negative result counts as a failure: results 0, -1 and 1 add one in total. The
        // count runs over the device's whole life, and ReInit does not reset it.
        mFailedDraws += result < 0 ? 1 : 0;
        return result;
    }

    qmxsdl::CGlRenderDevice& Gl() { return *mGl; }
    const qmxnull::CNullRenderDevice& Record() const { return mRecord; }
    int FailedDraws() const { return mFailedDraws; }

private:
    std::unique_ptr<qmxsdl::CGlRenderDevice> mGl;
    qmxnull::CNullRenderDevice mRecord;
    int mFailedDraws = 0;
};

// The desktop run sent the draws of the headless run, field by field, in the same order.
inline void ExpectSameDraws(const std::vector<qmxnull::SDrawRecord>& drawn,
                            const std::vector<qmxnull::SDrawRecord>& expected) {
    // A fatal check, since the loop indexes both lists by the first one's size. It leaves only
    // this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Adds the draw's index to each failure below; those checks are non-fatal, so one run
        // reports every differing field.
        SCOPED_TRACE(i);
        const qmxnull::SDrawRecord& a = drawn[i];
        const qmxnull::SDrawRecord& b = expected[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.what, b.what);
        EXPECT_EQ(a.texture, b.texture);
        EXPECT_EQ(a.world, b.world);
        EXPECT_EQ(a.alpha, b.alpha);
        EXPECT_EQ(a.setting, b.setting);
        EXPECT_EQ(a.primitiveType, b.primitiveType);
        EXPECT_EQ(a.primitiveCount, b.primitiveCount);
        EXPECT_EQ(a.render2D, b.render2D);
        EXPECT_EQ(a.zTest, b.zTest);
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.textureTransform, b.textureTransform);
        EXPECT_EQ(a.textureTransformFlags, b.textureTransformFlags);
        EXPECT_EQ(a.texture1, b.texture1);
        EXPECT_EQ(a.textureTransform1, b.textureTransform1);
        EXPECT_EQ(a.textureTransformFlags1, b.textureTransformFlags1);
        EXPECT_EQ(a.texCoordIndex1, b.texCoordIndex1);
    }
}

}  // namespace desktoptest
