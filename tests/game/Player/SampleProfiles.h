/*
 * Builds two player records with fixed content, one holding just a name and one filled in
 * throughout. The values are literals, so repeated calls give equal records, and tests can write a
 * record and compare the bytes. The filled one goes through the setters for object records and
 * logic entries and assigns the plain fields directly. A changed value here changes the bytes
 * written from the record, so stored files made from it have to change along with it.
 */
#pragma once
// The records behind the golden profile files in tests/fixtures/profiles/.
#include "Player/SUserInfo.h"

inline SUserInfo MakeNewProfile(const std::wstring& name) {
    SUserInfo u;
    u.Name = name;
    return u;
}

// Two levels, one with regions including an empty one; complex objects with pieces and
// lines; actions with repeat counters; and every list of the record filled.
inline SUserInfo MakePopulatedProfile() {
    SUserInfo u;
    u.Name = L"Anna";
    u.StepName = L"Step_005";
    u.EpisodName = L"Episod_2";
    u.CasualHints = 0;
    u.SystemCursor = 1;
    u.SoundVolume = 0.75f;
    u.EffectVolume = 0.5f;
    u.MusikVolume = 0.25f;
    u.Width = 1280;
    u.Height = 960;
    u.Wide = 0;
    u.FullScreen = 1;
    u.AfterHogItem = L"lantern";

    SLogicSaveInfo& s = u.LogicSaveInfo;
    s.EpisodName = L"Episod_2";
    s.CurrentBack = L"Back_2";
    s.CurrentBackHog = 1;
    s.Reserved1 = 0;
    s.Reserved2 = 0.0f;
    s.EpisodEnd = 3;
    SSadanieInfo level;
    level.End = 2;
    level.Beg = 0;
    level.RegionEnd[L"Region_1"] = 1;
    // Region_2 is in RegionEnd but not in RegionBeg, so the two maps have different sizes and
    // cannot be mistaken for each other.
    level.RegionEnd[L"Region_2"] = 0;
    level.RegionBeg[L"Region_1"] = 1;
    s.SadanieInfos[L"Back_2"] = level;
    s.SadanieInfos[L"Back_10"] = SSadanieInfo{1, 1, {}, {}, L""};
    s.SetSimple(L"find", SSimpleSaveInfo{L"key", 1, L"tip_key"});
    s.SetSimple(L"find", SSimpleSaveInfo{L"coin", 3, L""});
    s.SetSimple(L"portal", SSimpleSaveInfo{L"p_door", 1, L""});
    SComplexSaveInfo hog;
    hog.Name = L"hog_list";
    hog.State = 1;
    hog.ActiveFlag = 1;
    // The pieces differ on purpose: the second has 0 as its second number, and the third has no
    // text.
    hog.Kusoks = {{1, 1, 1, L"k_cup"}, {2, 0, 2, L"k_fork"}, {3, 1, 0, L""}};
    hog.Tips = L"tip_hog";
    s.SetComplex(L"hog", hog);
    // An object without pieces, in contrast to the three of the one above.
    SComplexSaveInfo vase;
    vase.Name = L"vase";
    vase.State = 3;
    vase.ActiveFlag = 0;
    s.SetComplex(L"sfind", vase);
    // The Ref counters in this block are 0, 2, -1 and 1, which covers zero, a negative number and
    // repeats.
    s.ActionStore.Actions[L"a_start"] = SAction{L"a_start", 0, 1, {}, {}};
    s.ActionStore.Actions[L"a_gate"] = SAction{L"a_gate", 2, 1, {}, {}};
    s.ActionStore.Backs[L"Back_2"].Actions[L"a_back_beg"] = SAction{L"a_back_beg", -1, 1, {}, {}};
    s.ActionStore.Backs[L"Back_2"].Regions[L"Region_1"].Actions[L"del_find_key"] =
        SAction{L"del_find_key", 1, 1, {}, {}};
    // The bare index expression is enough to insert the level, leaving it without actions or
    // regions.
    s.ActionStore.Backs[L"Back_10"];

    u.SetBackVisible(L"Back_2", L"door", L"T_door", 0);
    // The same pair of names as the line before, so both values land in one record.
    u.SetBackState(L"Back_2", L"door", L"T_door", 2);
    u.SetBackPosition(L"Back_2", L"cart", nullptr, {1.5f, -2.0f, 30.0f});
    u.SetRegionClickable(L"Back_2", L"Region_1", L"box", nullptr, 1);
    // This record has no first name and is reached by its second alone.
    u.SetRegionFloat(L"Back_2", L"Region_1", nullptr, L"T_lid", 0.125f);
    // Creates a region without any records, so that an empty one is saved too.
    u.FindOrCreateRegion(L"Back_2", L"Region_2");
    u.SetBackInt(L"Back_10", L"clock", nullptr, -7);
    u.SetBackAlwaysPick(L"Back_10", L"clock", nullptr, 1);

    u.Inventory = {{L"lantern", 0}, {L"rope", 2}};
    u.Counters[L"ghosts"] = 4;
    u.Counters[L"bells"] = -1;
    u.Back19RolikFlag = 1;
    u.DiaryPages = {L"page_1", L"page_2"};
    u.DiaryPosition = 2;
    u.MapLocations = {L"harbour", L"lighthouse"};
    u.MapCurrentLocation = L"lighthouse";
    // Out of numeric order on purpose: the order of the list belongs to the record.
    u.Scrolls = {3, 1, 15};
    u.PendingRolik = L"";
    u.Difficulty = 1;
    u.GhostCount = 4;
    u.Reserved = 0;
    u.MapHintState = 2;
    u.MapOpened = 1;
    u.MapShowActions = 1;
    u.MapShowMorphs = 0;
    u.HintTimer = 12.5f;
    u.HogHintTimer = 3.0f;
    u.SkipTimer = 0.0f;
    u.BonusOpened = 0;
    u.GamePart = 1;
    u.Completions = 0;
    u.WinShown = 0;
    u.MusicIndex = 1;
    u.MusicVolume = 0.8f;
    u.MusicReplayTime = 210.0f;
    u.PassedMiniGames = {L"mg_clock", L"mg_bridge"};
    u.SeenRoliki = {L"intro", L"chapter_2"};
    return u;
}
