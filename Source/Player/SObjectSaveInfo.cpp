/*
 * Packs an object's optional settings into one record. Mask tells which settings are present,
 * while their values sit in Flags, IntValue, FloatValue and Position. Setters mark the Mask bit,
 * getters return false and leave out alone when it is missing, and clearers drop both mark and
 * value. SBaseSaveInfo relies on this: it removes a record once clearing brings Mask to 0.
 */
#include "Player/SObjectSaveInfo.h"

#include "Player/ProfileFields.h"

namespace {

// These are value bits inside Flags; the SAVE_ constants mark presence in Mask. The two sets are
// passed side by side and must not be swapped.
constexpr uint32_t kVisibleBit = 1u << 0;
constexpr uint32_t kClickableBit = 1u << 1;
constexpr uint32_t kUpdateBit = 1u << 2;
constexpr uint32_t kRender2DBit = 1u << 3;
constexpr uint32_t kTopRenderBit = 1u << 4;
constexpr uint32_t kAlwaysPickBit = 1u << 5;
// The state takes the top four bits of Flags, 28 to 31, clear of the six switches in bits 0 to 5.
// That limits it to 0 to 15.
constexpr int kStateShift = 28;
constexpr uint32_t kStateBits = 0xFu << kStateShift;

// The Mask bit is set even when v is 0, so switched off stays distinct from not set.
void SetFlag(SObjectSaveInfo& r, uint32_t mask, uint32_t bit, int v) {
    r.Mask |= mask;
    if (v != 0)
        r.Flags |= bit;
    else
        r.Flags &= ~bit;
}

// Gives back only 0 or 1: a switch set with 5 reads as 1.
bool GetFlag(const SObjectSaveInfo& r, uint32_t mask, uint32_t bit, int& out) {
    if (!(r.Mask & mask))
        return false;
    out = (r.Flags & bit) ? 1 : 0;
    return true;
}

// Resets the value bit along with the mark, so no old value stays in Flags and gets written by
// Save.
void ClearFlag(SObjectSaveInfo& r, uint32_t mask, uint32_t bit) {
    r.Mask &= ~mask;
    r.Flags &= ~bit;
}

}  // namespace

void SObjectSaveInfo::SetVisible(int v) {
    SetFlag(*this, SAVE_VISIBLE, kVisibleBit, v);
}
void SObjectSaveInfo::SetClickable(int v) {
    SetFlag(*this, SAVE_CLICKABLE, kClickableBit, v);
}
void SObjectSaveInfo::SetUpdate(int v) {
    SetFlag(*this, SAVE_UPDATE, kUpdateBit, v);
}
void SObjectSaveInfo::SetRender2D(int v) {
    SetFlag(*this, SAVE_RENDER2D, kRender2DBit, v);
}
void SObjectSaveInfo::SetTopRender(int v) {
    SetFlag(*this, SAVE_TOPRENDER, kTopRenderBit, v);
}
void SObjectSaveInfo::SetAlwaysPick(int v) {
    SetFlag(*this, SAVE_ALWAYSPICK, kAlwaysPickBit, v);
}

void SObjectSaveInfo::SetState(int v) {
    Mask |= SAVE_STATE;
    // The old state is wiped before the new one is merged in, or the bits of both would mix. Only
    // the low four bits of v are kept: 18 is stored as 2, and -1 as 15.
    Flags = (Flags & ~kStateBits) | ((static_cast<uint32_t>(v) & 0xFu) << kStateShift);
}

void SObjectSaveInfo::SetInt(int v) {
    Mask |= SAVE_INT;
    IntValue = v;
}

void SObjectSaveInfo::SetFloat(float v) {
    Mask |= SAVE_FLOAT;
    FloatValue = v;
}

void SObjectSaveInfo::SetPosition(const qmxmath::Vec3& v) {
    Mask |= SAVE_POSITION;
    Position = v;
}

bool SObjectSaveInfo::GetVisible(int& out) const {
    return GetFlag(*this, SAVE_VISIBLE, kVisibleBit, out);
}
bool SObjectSaveInfo::GetClickable(int& out) const {
    return GetFlag(*this, SAVE_CLICKABLE, kClickableBit, out);
}
bool SObjectSaveInfo::GetUpdate(int& out) const {
    return GetFlag(*this, SAVE_UPDATE, kUpdateBit, out);
}
bool SObjectSaveInfo::GetRender2D(int& out) const {
    return GetFlag(*this, SAVE_RENDER2D, kRender2DBit, out);
}
bool SObjectSaveInfo::GetTopRender(int& out) const {
    return GetFlag(*this, SAVE_TOPRENDER, kTopRenderBit, out);
}
bool SObjectSaveInfo::GetAlwaysPick(int& out) const {
    return GetFlag(*this, SAVE_ALWAYSPICK, kAlwaysPickBit, out);
}

bool SObjectSaveInfo::GetState(int& out) const {
    if (!(Mask & SAVE_STATE))
        return false;
    // The shift is done on an unsigned value, so a state of 15 comes back as 15 and not as a
    // negative number.
    out = static_cast<int>((Flags & kStateBits) >> kStateShift);
    return true;
}

bool SObjectSaveInfo::GetInt(int& out) const {
    if (!(Mask & SAVE_INT))
        return false;
    out = IntValue;
    return true;
}

bool SObjectSaveInfo::GetFloat(float& out) const {
    if (!(Mask & SAVE_FLOAT))
        return false;
    out = FloatValue;
    return true;
}

bool SObjectSaveInfo::GetPosition(qmxmath::Vec3& out) const {
    if (!(Mask & SAVE_POSITION))
        return false;
    out = Position;
    return true;
}

void SObjectSaveInfo::ClearVisible() {
    ClearFlag(*this, SAVE_VISIBLE, kVisibleBit);
}
void SObjectSaveInfo::ClearClickable() {
    ClearFlag(*this, SAVE_CLICKABLE, kClickableBit);
}
void SObjectSaveInfo::ClearUpdate() {
    ClearFlag(*this, SAVE_UPDATE, kUpdateBit);
}
void SObjectSaveInfo::ClearRender2D() {
    ClearFlag(*this, SAVE_RENDER2D, kRender2DBit);
}
void SObjectSaveInfo::ClearTopRender() {
    ClearFlag(*this, SAVE_TOPRENDER, kTopRenderBit);
}
void SObjectSaveInfo::ClearAlwaysPick() {
    ClearFlag(*this, SAVE_ALWAYSPICK, kAlwaysPickBit);
}
// ClearFlag takes any bit pattern, so passing kStateBits wipes all four state bits in one go.
void SObjectSaveInfo::ClearState() {
    ClearFlag(*this, SAVE_STATE, kStateBits);
}

// The value is reset too, because Save writes Position whether or not it is marked.
void SObjectSaveInfo::ClearPosition() {
    Mask &= ~SAVE_POSITION;
    Position = qmxmath::Vec3();
}

void SObjectSaveInfo::ClearInt() {
    Mask &= ~SAVE_INT;
    IntValue = 0;
}

void SObjectSaveInfo::ClearFloat() {
    Mask &= ~SAVE_FLOAT;
    FloatValue = 0.0f;
}

// Writes every field, set or not, so the sequence is the same for each record and Load needs no
// branches.
bool SObjectSaveInfo::Save(qmxcore::CBinaryWriter& out) const {
    WriteTextField(out, Name, kNameFieldBytes);
    out.WriteUInt32(Mask);
    out.WriteUInt32(Flags);
    out.WriteInt32(IntValue);
    out.WriteFloat(FloatValue);
    out.WriteFloat(Position.x);
    out.WriteFloat(Position.y);
    out.WriteFloat(Position.z);
    return true;
}

// The && chain reads in Save's order and stops at the first failure, with the fields before it
// already overwritten.
bool SObjectSaveInfo::Load(qmxcore::CBinaryReader& in) {
    return ReadTextField(in, Name, kNameFieldBytes) && in.ReadUInt32(Mask) &&
           in.ReadUInt32(Flags) && in.ReadInt32(IntValue) && in.ReadFloat(FloatValue) &&
           in.ReadFloat(Position.x) && in.ReadFloat(Position.y) && in.ReadFloat(Position.z);
}
