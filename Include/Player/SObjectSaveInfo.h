#pragma once
// The saved state of one scene object: each value kind counts only while its Mask bit is
// set. The flags share one packed word; the mask bits do not follow its bit order.
#include <cstdint>
#include <string>

#include "qmxcore/BinaryStream.h"
#include "qmxcore/SmallWString.h"
#include "qmxmath/Vec3.h"

enum ESaveMask : uint32_t {
    SAVE_VISIBLE = 0x001,
    SAVE_CLICKABLE = 0x002,
    SAVE_POSITION = 0x004,
    SAVE_UPDATE = 0x008,
    SAVE_INT = 0x010,
    SAVE_STATE = 0x020,
    SAVE_FLOAT = 0x040,
    SAVE_RENDER2D = 0x080,
    SAVE_TOPRENDER = 0x100,
    SAVE_ALWAYSPICK = 0x200,
};

struct SObjectSaveInfo {
    // Inline up to its room: a scene's list of records is then one block, not a block per
    // name, and a save of thousands of records does not churn the heap.
    qmxcore::CSmallWString Name;
    uint32_t Mask = 0;
    // Bit 0 Visible, 1 Clickable, 2 Update, 3 Render2D, 4 TopRender, 5 AlwaysPick,
    // bits 28-31 State.
    uint32_t Flags = 0;
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    qmxmath::Vec3 Position;

    static constexpr size_t kBytes = 128;

    void SetVisible(int v);
    void SetState(int v);  // only the low four bits are kept: 18 is stored as 2
    void SetClickable(int v);
    void SetUpdate(int v);
    void SetRender2D(int v);
    void SetTopRender(int v);
    void SetAlwaysPick(int v);
    void SetInt(int v);
    void SetFloat(float v);
    void SetPosition(const qmxmath::Vec3& v);

    // False, with out untouched, when the kind is absent.
    bool GetVisible(int& out) const;
    bool GetState(int& out) const;
    bool GetClickable(int& out) const;
    bool GetUpdate(int& out) const;
    bool GetRender2D(int& out) const;
    bool GetTopRender(int& out) const;
    bool GetAlwaysPick(int& out) const;
    bool GetInt(int& out) const;
    bool GetFloat(float& out) const;
    bool GetPosition(qmxmath::Vec3& out) const;

    void ClearVisible();
    void ClearClickable();
    void ClearUpdate();
    void ClearRender2D();
    void ClearTopRender();
    void ClearAlwaysPick();
    void ClearState();
    void ClearPosition();
    void ClearInt();
    void ClearFloat();

    // 128 bytes: Name (100-byte field), Mask, Flags, IntValue, FloatValue, x, y, z.
    bool Save(qmxcore::CBinaryWriter& out) const;
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SObjectSaveInfo&) const = default;
};
