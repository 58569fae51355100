#pragma once
// Recognises the demo's first start-up logo (DataLoc/Logo/Logo001.jpg) in a window's
// pixels, wherever and at whatever size it is drawn: a gold ring around the night-blue
// sky with the cream company name centred below it. Only the fully faded-in picture
// matches; the second logo (a filled sun) does not.
#include <string>

#include "XSession.h"

namespace appdesktop {

// True when `image` shows the first logo; otherwise `why` says what was missing.
bool ShowsFirstLogo(const SScreenImage& image, std::string& why);

// Saves the image as a binary PPM, to look at after a failure.
void SavePpm(const SScreenImage& image, const std::string& path);

}  // namespace appdesktop
