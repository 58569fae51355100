#pragma once
// The puzzles' closing words, each with the place its puzzle returns the player to: arriving
// there clears the panel's texts, so the place says them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>

#include "TopTextsRead.h"
#include "qmxcore/WideText.h"

namespace e2e {

// A puzzle's closing words and the place it returns the player to, where they are read.
struct SClosingWords {
    const wchar_t* words;
    const wchar_t* place;
};
inline constexpr SClosingWords kClosingWords[] = {
    {L"signal stones glow", L"Back_CustomsHouse.xml"},
    {L"clicks behind the carved vine", L"Back_CustomsHouse.xml"},
    {L"five bells ring", L"Back_CustomsHouse.xml"},
    {L"whole board glows", L"Back_Tavern.xml"},
    {L"ruby lamp shines", L"Back_Tavern.xml"},
    {L"charm's symbols settle", L"Back_Tavern.xml"},
    {L"zither plays", L"Back_Tavern.xml"},
    {L"Every crate on the list", L"Back_Wharf.xml"},
    {L"the lock gives", L"Back_Chandlery.xml"},
    {L"signal box hums", L"Back_Chandlery.xml"},
    {L"storm passes out to sea", L"Back_6.xml"},
    {L"Every skull rests", L"Back_SeaCave.xml"},
    {L"four columns face", L"Back_SeaCave.xml"},
    {L"ray reaches the crystal", L"Back_SeaCave.xml"},
    {L"whole floor glows", L"Back_NetLoft.xml"},
    {L"nail leaps", L"Back_NetLoft.xml"},
    {L"little plane rests", L"Back_NetLoft.xml"},
    {L"Twelve pairs", L"Back_NetLoft.xml"},
    {L"weigh thirty-seven", L"Back_RockPools.xml"},
    {L"Ten coins shine", L"Back_RockPools.xml"},
    {L"last coin clicks", L"Back_RockPools.xml"},
    {L"a key lies", L"Back_RockPools.xml"},
    {L"Fifteen differences", L"Back_SeamensChapel.xml"},
    {L"little door stands open", L"Back_SeamensChapel.xml"},
    {L"window's symbols shine", L"Back_SeamensChapel.xml"},
    {L"clock's lock clicks open", L"Back_HarbourMasterHouse.xml"},
    {L"coast whole again", L"Back_HarbourMasterHouse.xml"},
    {L"soundings line up", L"Back_HarbourMasterHouse.xml"},
    {L"harbour plan lies whole", L"Back_HarbourMasterHouse.xml"},
    {L"logbooks stand", L"Back_HarbourMasterHouse.xml"},
    {L"compass rose points", L"Back_HarbourMasterHouse.xml"},
};
// The board room, where the hint leads once the lamp room waits.
inline constexpr SClosingWords kBoardRoomClosing[] = {
    {L"last chip slides home", L"Back_Warehouse.xml"},
};

// Each puzzle says it is done back in its place, where the words stay long enough to read.
inline void ExpectEachSaidBackInItsPlace(const CTopTextsRead& words,
                                         std::span<const SClosingWords> closings) {
    for (const SClosingWords& c : closings)
        EXPECT_TRUE(words.ReadIn(c.words, c.place))
            << "\"" << qmxcore::ToUtf8(c.words) << "\" not read back in "
            << qmxcore::ToUtf8(c.place);
}

// Whether any puzzle's closing words were read among `words`.
inline bool AnyClosingWordsRead(const CTopTextsRead& words) {
    for (const STextRead& r : words.read)
        for (std::span<const SClosingWords> table :
             {std::span<const SClosingWords>(kClosingWords),
              std::span<const SClosingWords>(kBoardRoomClosing)})
            for (const SClosingWords& c : table)
                if (r.text.find(c.words) != std::wstring::npos)
                    return true;
    return false;
}

}  // namespace e2e
