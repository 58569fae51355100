#pragma once
// The content part of the extras' window file (its `Component` element): which cut-scene
// and mini-game each thumbnail stands for, the music tracks, and the progress bar's layout.
// Read without the engine, so bad files are refused before any control is touched.
#include <functional>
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
    int Row = 0;  // its row in the window file, for the log
};

struct SExtrasComponent {
    std::map<int, std::wstring> Cutscenes;  // video item -> cut-scene name
    std::map<int, std::wstring> Minigames;  // mini-game item -> finished-mini-game key
    std::map<int, SMusicTrack> Tracks;      // track number -> track
    // The `ProgressBar` element named "ExtrMExt_PrBMusic"; null when there is none.
    TiXmlElement* ProgressBar = nullptr;
};

// Whether a title key has a text to show.
using FTitleKnown = std::function<bool(const std::wstring& key)>;

// Reads the `Component` child of the window's root element. Cut-scene and mini-game elements
// missing one of their attributes are skipped; a second one of a number replaces the first.
// A music track is logged with its file and row and left out when it has no name, a number that is
// not a whole number from 1, a length under a second, a title without a text (when `titleKnown` is
// given), the number or the sound of a track kept before it, or a number past a gap in the run 1,
// 2, 3...: every row the page shows then plays its own track. False when there is no `Component`
// element.
bool ReadExtrasComponent(TiXmlElement* root, SExtrasComponent& out,
                         const FTitleKnown& titleKnown = {});
