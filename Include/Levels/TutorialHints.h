#pragma once
// The tutorial scenes' hint boxes: where each box points and which actions it lets through
// while it is up. Each tutorial scene class holds two tables and hands them to these helpers.
#include <span>
#include <string>

#include "qmxmath/Vec3.h"

class CBaseBack;

namespace tutorial_hints {

// What a box does with the scene's actions while it is up.
enum class EGate {
    Accepts,        // only the object's actions (its closing one closes the box)
    RefusesAll,     // nothing; a class action closes the box
    RefusesObject,  // everything but the object's actions
    Open,           // no gating
};

struct SHintGate {
    const wchar_t* opening;  // null: the class opens it
    const wchar_t* hint;
    EGate gate;
    const wchar_t* kind;
    const wchar_t* prefix;
    const wchar_t* name;
    const wchar_t* mesh;
    const wchar_t* closing;
};

struct SHintPlace {
    const wchar_t* hint;
    qmxmath::Vec3 target;
    // The target's z drops by the extra half height of a tall screen.
    bool lowered;
    // When set, the target is the game panel's position of this item.
    const wchar_t* panelItem;
    int horizontal;
    int vertical;
};

// (min(wide factor x 2D height, 960) - 768) / 2 of the game core's render system; 0 without one.
float ExtraHalfHeight(const CBaseBack& scene);

// The placement: 0 with the player's tutorial hints off; otherwise a box of the table shown
// through the scene's hint window, and the scene's base ShowHint in every case.
int Place(CBaseBack& scene, std::span<const SHintPlace> places, const std::wstring& hint);

// The gating walk (after any query answered 1): each opening shows its box, then the first
// box up with a gate decides. 0 refuses the action, 1 lets it through.
int Gate(CBaseBack& scene, std::span<const SHintGate> gates, const std::wstring& action);

// The current hint is this one and its box is at the front of the scene's modes.
bool IsUp(const CBaseBack& scene, const wchar_t* hint);

// Closes the box when it is the one up (the base would close whichever is up).
void Close(CBaseBack& scene, const wchar_t* hint);

// Runs one of the scene's actions as the tutorial classes do: (name, 0, none, -1).
void Run(CBaseBack& scene, const wchar_t* action);

}  // namespace tutorial_hints
