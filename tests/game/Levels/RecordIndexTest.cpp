#include "Levels/RecordIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<SRenderObject> Records(const std::vector<std::wstring>& names) {
    std::vector<SRenderObject> records(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        records[i].NameModel = names[i];
    return records;
}

// The index answers what a scan for the first record of the name would, across the table's
// growth from its first size to many times it.
TEST(RecordIndex, FindsTheFirstRecordOfEachNameLikeAScan) {
    for (const size_t count : {size_t{1}, size_t{7}, size_t{9}, size_t{100}, size_t{5000}}) {
        std::vector<std::wstring> names;
        for (size_t i = 0; i < count; ++i)
            names.push_back(i % 5 == 4 ? std::wstring() : L"obj_" + std::to_wstring(i % 37));
        const std::vector<SRenderObject> records = Records(names);
        CRecordIndex index(&SRenderObject::NameModel);
        for (size_t i = 0; i < records.size(); ++i)
            index.Add(records, static_cast<int>(i));

        std::map<std::wstring, int> scanned;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!names[i].empty())
                scanned.try_emplace(names[i], static_cast<int>(i));
        }
        EXPECT_EQ(index.ToMap(records), scanned) << count;
        EXPECT_EQ(index.Size(), scanned.size()) << count;
        for (const auto& [name, at] : scanned)
            EXPECT_EQ(index.Find(records, name), at) << count;
        EXPECT_EQ(index.Find(records, L""), -1) << count;
        EXPECT_EQ(index.Find(records, L"obj_37"), -1) << count;
        EXPECT_EQ(index.Find(records, L"OBJ_1"), -1) << "names compare exactly";
    }
}

// Names are hashed several characters a step: every length around those steps, kept inside
// the record or not, is found by a name held elsewhere, and a name one character shorter
// or longer is not.
TEST(RecordIndex, NamesOfEveryLengthAreFound) {
    std::vector<std::wstring> names;
    for (size_t length = 1; length <= qmxcore::CSmallWString::kInlineChars + 9; ++length)
        names.push_back(std::wstring(length, static_cast<wchar_t>(L'a' + length % 26)));
    const std::vector<SRenderObject> records = Records(names);
    CRecordIndex index(&SRenderObject::NameModel);
    index.Reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        index.Add(records, static_cast<int>(i));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::wstring name = names[i];
        EXPECT_EQ(index.Find(records, name), static_cast<int>(i)) << name.size();
        EXPECT_EQ(index.Find(records, name + name.back()), -1) << name.size();
        EXPECT_EQ(index.Find(records, name.substr(1)), -1) << name.size();
    }
}

TEST(RecordIndex, ReservedClearedAndOutOfRangeIndexes) {
    const std::vector<SRenderObject> records = Records({L"a", L"b"});
    CRecordIndex index(&SRenderObject::NameModel);
    EXPECT_EQ(index.Find(records, L"a"), -1);
    index.Reserve(1000);
    index.Add(records, 1);
    index.Add(records, 2);
    index.Add(records, -1);
    EXPECT_EQ(index.Find(records, L"b"), 1);
    EXPECT_EQ(index.Find(records, L"a"), -1);
    EXPECT_EQ(index.Size(), 1u);
    index.Clear();
    EXPECT_EQ(index.Find(records, L"b"), -1);
    EXPECT_EQ(index.Size(), 0u);
    index.Add(records, 0);
    EXPECT_EQ(index.Find(records, L"a"), 0);
}

}  // namespace
