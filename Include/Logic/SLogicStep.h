#pragma once
// One step of the story as Steps.xml lists it, and what the step engine is doing now.
#include <cstdint>
#include <string>

// The kind of a step, from its element's tag. There is no 3.
enum EStepType : int32_t {
    ST_Map = 0,
    ST_Level = 1,
    ST_Rolik = 2,
    ST_MiniGame = 4,
};

struct SLogicStep {
    int32_t Type = ST_Map;
    // Unique; the profile keeps it as the current step.
    std::wstring NameStep;
    std::wstring Name;
    // Level steps: "InitEpisod" or "CalculateEpisod".
    std::wstring NameState;
    // The episode, cut-scene or mini-game the step plays.
    std::wstring Value;
    std::wstring Value2;

    bool operator==(const SLogicStep&) const = default;
};

enum ELogicState : int32_t {
    LS_Rolik = 1,
    LS_Episod = 3,
    LS_MiniGame = 4,
    // The main menu stays while the fader darkens it; then the current step starts.
    LS_Starting = 5,
    // The game stays while the fader darkens it; then it is saved and stopped.
    LS_Leaving = 7,
    // The Esc menu or the guide covers the episode.
    LS_Paused = 8,
    // The main menu shows while the fader clears.
    LS_ToMainMenu = 9,
    LS_None = 0x0FFFFFFF,
};
