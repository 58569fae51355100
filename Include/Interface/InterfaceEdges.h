#pragma once
// The screen's bottom and left edges in interface space. The interface is laid out on a
// 1024 x 768 base around the screen centre; a taller or wider 2D space (after the render
// system's wide-screen factors, capped at 1280 x 960) pushes the edges outwards.
namespace qmxcore {
class CRenderSystem;
}

struct SInterfaceEdges {
    float bottom = 0.0f;
    float left = 0.0f;
};

SInterfaceEdges ComputeInterfaceEdges(const qmxcore::CRenderSystem* render);
