#pragma once
// The content part of the extras' window file (its `Component` element): which cut-scene
// and mini-game each thumbnail stands for, the music tracks, and the progress bar's layout.
// Read without the engine, so bad files are refused before any control is touched.
#include <map>
#include <string>

class TiXmlElement;

struct SMusicTrack {
    std::wstring LoadName;   // the sound's name for the sound manager
    std::wstring TitleName;  // its title's key in "k_extras"
    float Duration = 0.0f;   // seconds
    float Position = 0.0f;   // seconds played
    float Progress = 0.0f;   // 0 to 1
    unsigned char Playing = 0;
};

struct SExtrasComponent {
    std::map<int, std::wstring> Cutscenes;  // video item -> cut-scene name
    std::map<int, std::wstring> Minigames;  // mini-game item -> finished-mini-game key
    std::map<int, SMusicTrack> Tracks;      // track number -> track
    // The `ProgressBar` element named "ExtrMExt_PrBMusic"; null when there is none.
    TiXmlElement* ProgressBar = nullptr;
};

// Reads the `Component` child of the window's root element. Elements missing one of their
// attributes are skipped; a second element of one number replaces the first. A music track
// without a name, with a number that is not a whole number from 1, or with a length under
// a second is logged with its file and row and left out. False when there is no `Component`
// element.
bool ReadExtrasComponent(TiXmlElement* root, SExtrasComponent& out);
