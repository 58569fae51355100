#include "Interface/CountText.h"

#include <gtest/gtest.h>

// A counter label's text from the layout: one "%i" is the place of the number; anything
// else a printf would read falls back to the game's own pattern.
TEST(CountText, LayoutTextIsThePatternOnlyWithOneNumberAndNoOtherFormat) {
    struct SCase {
        const wchar_t* loaded;
        const wchar_t* shown;  // with the value 2
    };
    const SCase cases[] = {
        {L"%i/3", L"2/3"},       {L"Found %i of 3", L"Found 2 of 3"},
        {L"", L"2/15"},          {L"Lantern spirits found", L"2/15"},
        {L"%s/3", L"2/15"},      {L"%i/%i", L"2/15"},
        {L"%i/3 100%", L"2/15"}, {L"%n", L"2/15"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(FillCount(CountPattern(c.loaded, L"%i/15"), 2), c.shown) << c.loaded;
    }
}
