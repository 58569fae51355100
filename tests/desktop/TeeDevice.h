#pragma once
// A device that draws through OpenGL and keeps the null device's record of every call, so
// a desktop test reads the pixels back and compares the draw list with a headless run.
#include <memory>
#include <vector>

#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"

namespace desktoptest {

class CTeeDevice : public qmxcore::CRenderDevice {
public:
    explicit CTeeDevice(std::unique_ptr<qmxsdl::CGlRenderDevice> gl) : mGl(std::move(gl)) {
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
    void Release() override { mGl->Release(); }
    void UploadTexture(qmxcore::CTexture& texture) override { mGl->UploadTexture(texture); }
    void DeleteTexture(qmxcore::CTexture& texture) override { mGl->DeleteTexture(texture); }
    void DeleteVertices(uintptr_t handle) override { mGl->DeleteVertices(handle); }
    int Draw(const qmxcore::SDrawCall& call) override {
        mRecord.Draw(call);
        const int result = mGl->Draw(call);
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

}  // namespace desktoptest
