// The extras' content reader on a small file of music rows: the tracks it keeps, and each row
// it refuses told with its file and row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/ExtrasComponent.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

TEST(ExtrasComponentTest, ImpossibleMusicRowsAreToldAndLeftOut) {
    const std::wstring file =
        qmxcore::FromUtf8(LW_SOURCE_DIR "/tests/fixtures/extras/music_rows.xml");
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::LoadDocument(document, file));
    qmxcore::CoreLog().ClearEntries();
    SExtrasComponent component;
    ASSERT_TRUE(ReadExtrasComponent(document.RootElement(), component));

    ASSERT_EQ(component.Tracks.size(), 3u);
    const std::vector<std::pair<int, float>> kept = {{1, 60.0f}, {2, 45.0f}, {3, 30.0f}};
    for (const auto& [number, seconds] : kept) {
        SCOPED_TRACE(number);
        ASSERT_EQ(component.Tracks.count(number), 1u);
        EXPECT_EQ(component.Tracks.at(number).Duration, seconds);
        EXPECT_EQ(component.Tracks.at(number).LoadName, L"Music_Track_" + std::to_wstring(number));
    }
    // Rows 6 and 7: numbers below 1; 8, 9 and 11: no length; 13 and 14: not whole numbers;
    // 15: no sound.
    for (int row : {6, 7, 8, 9, 11, 13, 14, 15}) {
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Music track in " + file + L", row " +
                                                std::to_wstring(row) + L", refused"))
            << row;
    }
    for (int row : {5, 10, 12}) {
        EXPECT_FALSE(qmxcore::CoreLog().Contains(L", row " + std::to_wstring(row) + L", refused"))
            << row;
    }
}

// Rows that would show a row playing another track, or an empty title: a duplicate number or
// sound, a title without a text, numbers past a gap.
TEST(ExtrasComponentTest, RowsThatWouldPlayAnotherTrackAreToldAndLeftOut) {
    const std::wstring file =
        qmxcore::FromUtf8(LW_SOURCE_DIR "/tests/fixtures/extras/music_rows_of_other_tracks.xml");
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::LoadDocument(document, file));
    qmxcore::CoreLog().ClearEntries();
    SExtrasComponent component;
    ASSERT_TRUE(ReadExtrasComponent(document.RootElement(), component, [](const std::wstring& key) {
        return key != L"t_no_such_title";
    }));

    ASSERT_EQ(component.Tracks.size(), 3u);
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        ASSERT_EQ(component.Tracks.count(number), 1u);
        EXPECT_EQ(component.Tracks.at(number).LoadName, L"Music_Track_" + std::to_wstring(number));
    }
    const struct {
        int row;
        const wchar_t* why;
    } refused[] = {
        {8, L"its Number 2 is the track of row 7"},
        {9, L"its MTrackTitleName t_no_such_title has no text"},
        {10, L"its MTrackLoadName Music_Track_1 is track 1's"},
        {11, L"its Number 6 leaves out track 4"},
        {12, L"its Number 12 leaves out track 4"},
    };
    for (const auto& r : refused)
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Music track in " + file + L", row " +
                                                std::to_wstring(r.row) + L", refused: " + r.why))
            << r.row;
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L", row 13, refused"));
}
