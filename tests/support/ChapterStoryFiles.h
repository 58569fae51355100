#pragma once
// The files the demo chapter's story is read from: the logic, the chapter's episode file and
// the files it includes, a place's story in each. A new place's file is added here once.
namespace testing_support {

inline constexpr const char* kChapterStoryFiles[] = {
    "Data/Logic/logic.xml",
    "DataLoc/Episodes/ep1_wharf.xml",
    "DataLoc/Episodes/wharf_common.xml",
    "DataLoc/Episodes/tutorial.xml",
    "DataLoc/Episodes/customs_house.xml",
    "DataLoc/Episodes/chandlery.xml",
    "DataLoc/Episodes/tavern.xml",
    "DataLoc/Episodes/lighthouse_lift.xml",
    "DataLoc/Episodes/sea_cave.xml",
    "DataLoc/Episodes/keepers_cottage.xml",
    "DataLoc/Episodes/net_loft.xml",
    "DataLoc/Episodes/seamens_chapel.xml",
    "DataLoc/Episodes/rock_pools.xml",
    "DataLoc/Episodes/harbour_master_house.xml",
    "DataLoc/Episodes/board_room.xml",
    "DataLoc/Episodes/ep3_replay.xml",
};

}  // namespace testing_support
