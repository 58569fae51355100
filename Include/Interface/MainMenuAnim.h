#pragma once
// The main menu's living back from "Data\Interface\main_menu_anim.xml": each <Puh> makes falling
// leaves, each <Blick> light rays, in fixed slots. An element takes its slot whether or not it
// makes an effect; elements past the last slot are skipped with a warning.
#include <array>
#include <cstdint>

class CROListopad;
class CROLuchi;
class TiXmlElement;

namespace qmxgame {
class CGameCore;
}

struct SMainMenuAnim {
    static constexpr int kMaxListopad = 3;
    static constexpr int kMaxLuchi = 8;

    SMainMenuAnim() = default;
    ~SMainMenuAnim();
    SMainMenuAnim(const SMainMenuAnim&) = delete;
    SMainMenuAnim& operator=(const SMainMenuAnim&) = delete;

    // Deletes every effect.
    void Clear();
    int CountListopad() const;
    int CountLuchi() const;

    std::array<CROListopad*, kMaxListopad> Listopad{};
    std::array<CROLuchi*, kMaxLuchi> Luchi{};
};

// Fills `anim` (cleared first) from the root element <Objects>; each effect is loaded with
// (its <Properties>, modelFile, flags, 0) and deleted when that fails.
void LoadMainMenuAnim(qmxgame::CGameCore* core, const TiXmlElement* objects,
                      const wchar_t* modelFile, uint32_t flags, SMainMenuAnim& anim);
