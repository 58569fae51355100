#pragma once
// A frame drawn twice and read back: with every draw sent to the device, then as the game
// draws it, leaving out what cannot show (invisible draws, a screen under an opaque one)
// and drawing with programs made for each draw's settings. Neither may change a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"

namespace desktoptest {

struct SBothRoads {
    qmxsdl::SFrameImage frame;  // the game's road
    uint64_t sentAll = 0;       // draws the device got with nothing left out
    uint64_t sent = 0;          // and on the game's road
    uint64_t skipped = 0;       // draws left out there as invisible
};

inline SBothRoads ReadBothRoads(qmxcore::CRenderSystem& render, const char* what,
                                const std::function<qmxsdl::SFrameImage()>& drawAndRead) {
    SBothRoads out;
    const bool skipping = render.GetSkipInvisibleDraws();
    auto* gl = dynamic_cast<qmxsdl::CGlRenderDevice*>(render.GetDevice());
    render.SetSkipInvisibleDraws(false);
    if (gl != nullptr)
        gl->SetSpecialisedPrograms(false);
    uint64_t sent = render.GetDrawCount();
    const qmxsdl::SFrameImage all = drawAndRead();
    out.sentAll = render.GetDrawCount() - sent;
    render.SetSkipInvisibleDraws(true);
    if (gl != nullptr)
        gl->SetSpecialisedPrograms(true);
    sent = render.GetDrawCount();
    const uint64_t skipped = render.GetSkippedDraws();
    out.frame = drawAndRead();
    out.sent = render.GetDrawCount() - sent;
    out.skipped = render.GetSkippedDraws() - skipped;
    render.SetSkipInvisibleDraws(skipping);

    EXPECT_EQ(out.frame.width, all.width) << what;
    EXPECT_EQ(out.frame.height, all.height) << what;
    if (out.frame.pixels.size() != all.pixels.size())
        return out;
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < all.pixels.size(); ++i) {
        if (out.frame.pixels[i] == all.pixels[i])
            continue;
        if (differing++ == 0)
            first = i;
    }
    EXPECT_EQ(differing, 0u) << what << ": first at (" << first % std::max(all.width, 1) << ", "
                             << first / std::max(all.width, 1) << ") " << std::hex
                             << out.frame.pixels[first] << " instead of " << all.pixels[first];
    return out;
}

}  // namespace desktoptest
