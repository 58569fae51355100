#pragma once
// The running game's frame drawn once more as its main loop draws it and read back before it
// shows, on both roads (BothRoads.h); written as "<name>.png" under LW_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BothRoads.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"

namespace desktoptest {

inline SBothRoads ReadGameFrame(const std::string& name) {
    auto* gl = dynamic_cast<qmxsdl::CGlRenderDevice*>(mRenderSys->GetDevice());
    if (gl == nullptr || mGame == nullptr) {
        ADD_FAILURE() << "no OpenGL device or game";
        return {};
    }
    SBothRoads roads = ReadBothRoads(*mRenderSys, name.c_str(), [gl] {
        qmxsdl::SFrameImage frame;
        mRenderSys->Clear();
        mRenderSys->Begin();
        mGame->Render();
        gl->ReadFrame(frame);
        mRenderSys->SetZEnable(0);
        mRenderSys->End();
        return frame;
    });
    if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
        qmxsdl::WritePng(roads.frame, std::string(folder) + "/" + name + ".png");
    }
    return roads;
}

}  // namespace desktoptest
