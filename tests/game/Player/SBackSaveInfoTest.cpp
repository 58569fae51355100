/*
 * Checks a save record that holds one object list of its own and a map from region names to
 * further lists. Calls that start with a region name go to that region's list and the others to
 * the own list. Naming a region inserts it even when the call only asks, so a query changes what
 * is saved. The tests pin this down, then check region order, repeated names and cut input.
 */
#include "Player/SBackSaveInfo.h"

#include <gtest/gtest.h>

#include "ByteBuilder.h"

namespace {

std::vector<uint8_t> SaveBytes(const SBackSaveInfo& back) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(back.Save(out));
    return out.Bytes();
}

TEST(SBackSaveInfo, RegionQueryInsertsAnEmptyRegion) {
    SBackSaveInfo back;
    int out = 0;
    EXPECT_FALSE(back.GetVisible(L"R", L"door", nullptr, out));
    EXPECT_EQ(back.RegionInfos.count(L"R"), 1u);
    // The bytes read as no own records, one region, its 60-byte name and no records in it.
    EXPECT_EQ(SaveBytes(back), CByteBuilder().Int(0).Int(1).Text("R", 60).Int(0).bytes);
}

TEST(SBackSaveInfo, EveryRegionFormInsertsItsRegion) {
    const struct {
        const char* what;
        void (*call)(SBackSaveInfo&);
    } cases[] = {
        {"HasRecord", [](SBackSaveInfo& b) { b.HasRecord(L"R", L"x", nullptr); }},
        {"GetRecord",
         [](SBackSaveInfo& b) {
             SObjectSaveInfo r;
             b.GetRecord(L"R", r);
         }},
        {"RemoveRecord", [](SBackSaveInfo& b) { b.RemoveRecord(L"R", L"x", nullptr); }},
        {"ClearFloat", [](SBackSaveInfo& b) { b.ClearFloat(L"R", L"x", nullptr); }},
        {"FindRegion",
         [](SBackSaveInfo& b) {
             SBaseSaveInfo* list = nullptr;
             EXPECT_TRUE(b.FindRegion(L"R", list));
         }},
    };
    for (const auto& c : cases) {
        SBackSaveInfo back;
        c.call(back);
        // The size is checked first, since operator[] on the next line would insert R itself.
        EXPECT_EQ(back.RegionInfos.size(), 1u) << c.what;
        EXPECT_TRUE(back.RegionInfos[L"R"].Records.empty()) << c.what;
    }
}

TEST(SBackSaveInfo, OwnAndRegionListsAreSeparate) {
    SBackSaveInfo back;
    EXPECT_TRUE(back.SetVisible(L"door", nullptr, 1));
    EXPECT_TRUE(back.RegionInfos.empty()) << "own forms never touch the region map";
    // 136 bytes: the own count, one 128-byte record and a region count of 0.
    EXPECT_EQ(SaveBytes(back).size(), 4u + 128u + 4u);
    EXPECT_TRUE(back.SetState(L"R", L"box", nullptr, 3));
    int out = 0;
    EXPECT_FALSE(back.GetState(L"box", nullptr, out));
    EXPECT_TRUE(back.GetState(L"R", L"box", nullptr, out));
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(back.SetState(L"r", L"box", nullptr, 4));
    EXPECT_EQ(back.RegionInfos.size(), 2u) << "R and r are two regions";
}

TEST(SBackSaveInfo, RegionsInAscendingOrderAndRoundTrip) {
    SBackSaveInfo back;
    back.SetInt(L"b", L"x", nullptr, 1);
    back.SetInt(L"a", L"y", nullptr, 2);
    back.SetVisible(L"own", nullptr, 0);
    back.HasRecord(L"empty", nullptr, nullptr);
    // The expected lists are filled apart from back and saved by SBaseSaveInfo, so this test
    // checks how they are framed and ordered: a comes before b, though b was set first.
    SBaseSaveInfo own, a, b;
    own.SetVisible(L"own", nullptr, 0);
    a.SetInt(L"y", nullptr, 2);
    b.SetInt(L"x", nullptr, 1);
    auto list = [](const SBaseSaveInfo& l) {
        qmxcore::CBinaryWriter out;
        l.Save(out);
        return out.Bytes();
    };
    CByteBuilder expected;
    expected.Raw(list(own)).Int(3);
    expected.Text("a", 60).Raw(list(a));
    expected.Text("b", 60).Raw(list(b));
    expected.Text("empty", 60).Int(0);
    const std::vector<uint8_t> bytes = SaveBytes(back);
    EXPECT_EQ(bytes, expected.bytes);

    SBackSaveInfo loaded;
    loaded.HasRecord(L"junk", nullptr, nullptr);
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded, back);
}

TEST(SBackSaveInfo, LoadKeepsFirstRegionAndWholeRegionsOnly) {
    // R comes twice, first with one record and then with none, so a later entry that replaced the
    // first would leave Records empty.
    CByteBuilder twice;
    twice.Int(0).Int(2);
    twice.Text("R", 60)
        .Int(1)
        .Text("first", 100)
        .Int(1)
        .Int(1)
        .Int(0)
        .Raw(std::vector<uint8_t>(16, 0));
    twice.Text("R", 60).Int(0);
    SBackSaveInfo back;
    qmxcore::CBinaryReader in(twice.bytes);
    ASSERT_TRUE(back.Load(in));
    ASSERT_EQ(back.RegionInfos[L"R"].Records.size(), 1u);
    EXPECT_EQ(back.RegionInfos[L"R"].Records[0].Name, L"first");

    // The first region is whole at 200 bytes (4 + 4 + 60 + 4 + 128), and the full form has 264. A
    // cut from 200 on may leave R in the map, but only with its record.
    for (size_t cut = 0; cut < twice.bytes.size(); ++cut) {
        SBackSaveInfo partial;
        qmxcore::CBinaryReader part(std::span(twice.bytes.data(), cut));
        EXPECT_FALSE(partial.Load(part)) << cut;
        EXPECT_LE(partial.RegionInfos.size(), 1u);
        if (!partial.RegionInfos.empty()) {
            EXPECT_EQ(partial.RegionInfos[L"R"].Records.size(), 1u) << "whole regions only";
        }
    }
}

TEST(SBackSaveInfo, LongRegionNameIsCut) {
    SBackSaveInfo back;
    // The 60-byte field holds 30 units, one of them the closing zero, so 29 of the 40 letters come
    // back.
    back.HasRecord(std::wstring(40, L'r'), nullptr, nullptr);
    const std::vector<uint8_t> bytes = SaveBytes(back);
    SBackSaveInfo loaded;
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.RegionInfos.begin()->first, std::wstring(29, L'r'));
}

}  // namespace
