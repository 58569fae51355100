/*
 * Checks a saved-object record and the list that holds such records. In a record, Mask tells which
 * values have been set, while Flags, IntValue and other fields hold them; in the list, a record is
 * found under either of two names, and the first match in list order counts. The first tests pin
 * setters, getters, clearers and the binary form with fixed cases. Later ones run the same changes
 * on the list and on SScannedList, a plain vector searched from the front, and demand the same
 * records and answers. Records can also be changed directly, and lookups must follow that too.
 */
#include "Player/SBaseSaveInfo.h"

#include <gtest/gtest.h>

#include "ByteBuilder.h"

namespace {

std::vector<uint8_t> SaveBytes(const SBaseSaveInfo& list) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(list.Save(out));
    return out.Bytes();
}

// The mask bit and the flag bit of a kind are not always the same: Update has mask 0x008 but flag
// 0x04. Taking one for the other would still pass for Visible and Clickable.
TEST(SObjectSaveInfo, EachKindHasItsMaskAndFlag) {
    const struct {
        const char* kind;
        void (SObjectSaveInfo::*set)(int);
        bool (SObjectSaveInfo::*get)(int&) const;
        void (SObjectSaveInfo::*clear)();
        uint32_t mask;
        uint32_t flag;
    } cases[] = {
        {"Visible", &SObjectSaveInfo::SetVisible, &SObjectSaveInfo::GetVisible,
         &SObjectSaveInfo::ClearVisible, 0x001, 0x01},
        {"Clickable", &SObjectSaveInfo::SetClickable, &SObjectSaveInfo::GetClickable,
         &SObjectSaveInfo::ClearClickable, 0x002, 0x02},
        {"Update", &SObjectSaveInfo::SetUpdate, &SObjectSaveInfo::GetUpdate,
         &SObjectSaveInfo::ClearUpdate, 0x008, 0x04},
        {"Render2D", &SObjectSaveInfo::SetRender2D, &SObjectSaveInfo::GetRender2D,
         &SObjectSaveInfo::ClearRender2D, 0x080, 0x08},
        {"TopRender", &SObjectSaveInfo::SetTopRender, &SObjectSaveInfo::GetTopRender,
         &SObjectSaveInfo::ClearTopRender, 0x100, 0x10},
        {"AlwaysPick", &SObjectSaveInfo::SetAlwaysPick, &SObjectSaveInfo::GetAlwaysPick,
         &SObjectSaveInfo::ClearAlwaysPick, 0x200, 0x20},
    };
    for (const auto& c : cases) {
        SObjectSaveInfo r;
        r.Flags = 0xF0000040u;  // bits the setters must not touch
        // The 7 must survive a getter that returns false: out is left alone while the mask bit is
        // not set.
        int out = 7;
        EXPECT_FALSE((r.*c.get)(out)) << c.kind;
        EXPECT_EQ(out, 7) << c.kind;
        (r.*c.set)(5);
        EXPECT_EQ(r.Mask, c.mask) << c.kind;
        EXPECT_EQ(r.Flags, 0xF0000040u | c.flag) << c.kind;
        EXPECT_TRUE((r.*c.get)(out)) << c.kind;
        EXPECT_EQ(out, 1) << c.kind;
        (r.*c.set)(0);
        // Setting 0 drops the flag but keeps the mask bit, so the getter still returns true with
        // 0. That is how a value set to 0 differs from one never set.
        EXPECT_EQ(r.Flags, 0xF0000040u) << c.kind;
        EXPECT_TRUE((r.*c.get)(out)) << c.kind;
        EXPECT_EQ(out, 0) << c.kind;
        (r.*c.set)(1);
        (r.*c.clear)();
        EXPECT_EQ(r.Mask, 0u) << c.kind;
        EXPECT_EQ(r.Flags, 0xF0000040u) << c.kind;
    }
}

TEST(SObjectSaveInfo, StateKeepsLowFourBits) {
    // Just the value modulo 16 is kept: 17 is 0x11 and gives 1, and -1 has all its low bits set
    // and gives 15.
    const struct { int in, out; } cases[] = {{0, 0}, {3, 3}, {15, 15}, {17, 1}, {18, 2}, {-1, 15}};
    for (const auto& c : cases) {
        SObjectSaveInfo r;
        r.SetVisible(1);
        r.SetState(c.in);
        int out = -5;
        EXPECT_TRUE(r.GetState(out));
        EXPECT_EQ(out, c.out) << c.in;
        // The state lies in the top four bits of Flags, so the lower 28 hold just the Visible
        // flag.
        EXPECT_EQ(r.Flags & 0x0FFFFFFFu, 1u) << "other flags untouched";
        EXPECT_EQ(r.Mask, 0x021u);
    }
}

TEST(SObjectSaveInfo, ValueKindsAndTheirClearers) {
    SObjectSaveInfo r;
    r.SetInt(-9);
    r.SetFloat(2.5f);
    r.SetPosition({1, 2, 3});
    EXPECT_EQ(r.Mask, 0x010u | 0x040u | 0x004u);
    int i = 0;
    float f = 0;
    qmxmath::Vec3 p;
    EXPECT_TRUE(r.GetInt(i));
    EXPECT_TRUE(r.GetFloat(f));
    EXPECT_TRUE(r.GetPosition(p));
    EXPECT_EQ(i, -9);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(p, qmxmath::Vec3(1, 2, 3));
    r.ClearInt();
    r.ClearFloat();
    r.ClearPosition();
    EXPECT_EQ(r, SObjectSaveInfo());
}

TEST(SBaseSaveInfo, FindsUnderEitherName) {
    SBaseSaveInfo list;
    // A new record takes the first name here; T_door is used for searching and is not stored.
    EXPECT_TRUE(list.SetVisible(L"door", L"T_door", 1));
    ASSERT_EQ(list.Records.size(), 1u);
    EXPECT_EQ(list.Records[0].Name, L"door");
    EXPECT_EQ(list.Records[0].Mask, 0x001u);
    EXPECT_EQ(list.Records[0].Flags, 0x001u);
    int out = -1;
    EXPECT_TRUE(list.GetVisible(nullptr, L"door", out));
    EXPECT_EQ(out, 1);
    out = -1;
    EXPECT_FALSE(list.GetVisible(L"T_door", nullptr, out)) << "the record bears only door";
    EXPECT_EQ(out, -1);
    EXPECT_FALSE(list.GetVisible(L"Door", nullptr, out)) << "names are case-sensitive";
}

TEST(SBaseSaveInfo, SetterNames) {
    // The record takes the first of the two names that is neither null nor empty. With none left
    // the setter returns false and makes no record.
    const struct {
        const wchar_t* name;
        const wchar_t* alt;
        bool made;
        const wchar_t* recordName;
    } cases[] = {
        {nullptr, nullptr, false, nullptr},  {L"", L"", false, nullptr},
        {L"", nullptr, false, nullptr},      {L"", L"T_box", true, L"T_box"},
        {nullptr, L"T_box", true, L"T_box"}, {L"box", L"T_box", true, L"box"},
    };
    for (const auto& c : cases) {
        SBaseSaveInfo list;
        EXPECT_EQ(list.SetState(c.name, c.alt, 2), c.made);
        ASSERT_EQ(list.Records.size(), c.made ? 1u : 0u);
        if (c.made) {
            EXPECT_EQ(list.Records[0].Name, c.recordName);
        }
    }
}

TEST(SBaseSaveInfo, GetterAnswersForRecordNotForValue) {
    SBaseSaveInfo list;
    list.SetVisible(L"box", nullptr, 1);
    int out = 42;
    // True means that a record was found, not that it has a Clickable value. out keeps its 42, so
    // a caller must preset it to tell the two apart.
    EXPECT_TRUE(list.GetClickable(L"box", nullptr, out));
    EXPECT_EQ(out, 42);
    EXPECT_FALSE(list.GetClickable(L"lid", nullptr, out));
    EXPECT_FALSE(list.HasRecord(L"lid", nullptr));
    EXPECT_EQ(list.Records.size(), 1u) << "getters create nothing";
}

TEST(SBaseSaveInfo, LastClearErasesTheRecord) {
    SBaseSaveInfo list;
    list.SetState(L"box", nullptr, 3);
    list.SetInt(L"box", nullptr, 7);
    int state = 0;
    ASSERT_TRUE(list.GetState(L"box", nullptr, state));
    EXPECT_EQ(state, 3) << "SetInt keeps the State";
    // A clear removes the record as soon as no mask bit is left: State goes first and Int keeps
    // the record, then Int goes and the record with it.
    list.ClearState(L"box", nullptr);
    ASSERT_EQ(list.Records.size(), 1u) << "Int is still there";
    list.ClearInt(L"box", nullptr);
    EXPECT_TRUE(list.Records.empty());
    list.ClearInt(L"box", nullptr);  // nothing to clear: no effect
    EXPECT_TRUE(list.Records.empty());
}

TEST(SBaseSaveInfo, PutGetAndRemoveRecord) {
    SBaseSaveInfo list;
    list.SetVisible(L"a", nullptr, 1);
    list.SetVisible(L"b", nullptr, 1);
    list.SetVisible(L"c", nullptr, 1);
    SObjectSaveInfo record;
    record.Name = L"b";
    record.SetInt(5);
    // The result tells whether a record of that name was replaced; false for d means that it was
    // appended, not that the call failed.
    EXPECT_TRUE(list.PutRecord(record));
    EXPECT_EQ(list.Records[1], record) << "replaced in place";
    record.Name = L"d";
    EXPECT_FALSE(list.PutRecord(record));
    EXPECT_EQ(list.Records.size(), 4u);

    // Name is the key that the caller fills in, and a hit brings the stored values. A miss leaves
    // the caller's IntValue as it was.
    SObjectSaveInfo query;
    query.Name = L"b";
    EXPECT_TRUE(list.GetRecord(query));
    EXPECT_EQ(query.IntValue, 5);
    SObjectSaveInfo missing;
    missing.Name = L"z";
    missing.IntValue = 9;
    EXPECT_FALSE(list.GetRecord(missing));
    EXPECT_EQ(missing.IntValue, 9);

    EXPECT_TRUE(list.RemoveRecord(nullptr, L"b"));
    EXPECT_FALSE(list.RemoveRecord(L"b", nullptr));
    ASSERT_EQ(list.Records.size(), 3u);
    EXPECT_EQ(list.Records[0].Name, L"a");
    EXPECT_EQ(list.Records[1].Name, L"c");
    EXPECT_EQ(list.Records[2].Name, L"d");
}

TEST(SBaseSaveInfo, OperationsActOnTheFirstOfTwoRecords) {
    SBaseSaveInfo list;
    SObjectSaveInfo r;
    r.Name = L"x";
    r.SetInt(1);
    // Pushed straight into Records, because a setter would change the record x instead of adding a
    // second.
    list.Records.push_back(r);
    r.SetInt(2);
    list.Records.push_back(r);
    int out = 0;
    EXPECT_TRUE(list.GetInt(L"x", nullptr, out));
    EXPECT_EQ(out, 1);
    list.SetInt(L"x", nullptr, 3);
    EXPECT_EQ(list.Records[0].IntValue, 3);
    EXPECT_EQ(list.Records[1].IntValue, 2);
}

TEST(SBaseSaveInfo, BinaryForm) {
    SBaseSaveInfo list;
    EXPECT_EQ(SaveBytes(list), CByteBuilder().Int(0).bytes);
    list.SetVisible(L"door", nullptr, 1);
    list.SetState(L"door", nullptr, 2);
    list.SetInt(L"box", nullptr, -3);
    list.SetFloat(L"box", nullptr, 0.5f);
    list.SetPosition(L"box", nullptr, {1.0f, -2.0f, 3.5f});
    CByteBuilder expected;
    // Each record takes 128 bytes: a 100-byte name, then Mask, Flags, the int, the float and three
    // position floats of 4 bytes each. Values never set are written as 0. For door, Flags is
    // 0x20000001: state 2 in the top four bits and the Visible flag 1. The Mask of box, 0x054,
    // joins 0x010 for the int, 0x040 for the float and 0x004 for the position.
    expected.Int(2)
        .Text("door", 100)
        .Int(0x021)
        .Int(0x20000001)
        .Int(0)
        .Float(0)
        .Float(0)
        .Float(0)
        .Float(0)
        .Text("box", 100)
        .Int(0x054)
        .Int(0)
        .Int(-3)
        .Float(0.5f)
        .Float(1)
        .Float(-2)
        .Float(3.5f);
    const std::vector<uint8_t> bytes = SaveBytes(list);
    EXPECT_EQ(bytes, expected.bytes);
    EXPECT_EQ(bytes.size(), 4u + 2 * SObjectSaveInfo::kBytes);

    SBaseSaveInfo back;
    back.SetVisible(L"junk", nullptr, 1);
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back, list);
}

// Names are kept inline up to a room of their own and on the heap past it: every length
// the file's field holds (49 characters) is saved, read back and found the same way.
TEST(SBaseSaveInfo, NamesOfEveryLengthTheFieldHoldsComeBack) {
    SBaseSaveInfo list;
    std::vector<std::wstring> names;
    // Each name is made of n's with the last digit of its length at the end, so 26 gives 25
    // letters and a 6. A lookup that compared just the beginnings would mix the long ones up.
    for (size_t length : {1u, 26u, 27u, 28u, 49u})
        names.push_back(std::wstring(length - 1, L'n') + std::to_wstring(length % 10));
    for (size_t i = 0; i < names.size(); ++i)
        list.SetState(names[i].c_str(), nullptr, static_cast<int>(i));
    const std::vector<uint8_t> bytes = SaveBytes(list);
    SBaseSaveInfo back;
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back, list);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].size());
        int state = -1;
        EXPECT_TRUE(back.GetState(names[i].c_str(), nullptr, state));
        EXPECT_EQ(state, static_cast<int>(i));
        EXPECT_EQ(back.Records[i].Name, names[i]);
    }
}

TEST(SBaseSaveInfo, BadInput) {
    const std::vector<uint8_t> good = [] {
        SBaseSaveInfo list;
        list.SetVisible(L"a", nullptr, 1);
        list.SetVisible(L"b", nullptr, 1);
        return SaveBytes(list);
    }();
    // Whole records read before the input ends stay in the list though the load returns false: one
    // byte cut off good leaves a, and a count of 3 over two records leaves both. The count
    // 0x7FFFFFFF has no data behind it; setting aside 128 bytes for each record would ask for
    // about 256 GiB. A name that fills its 100 bytes without a closing zero makes the load fail.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        size_t records;
    } cases[] = {
        {"empty", {}, false, 0},
        {"negative count", CByteBuilder().Int(-4).bytes, true, 0},
        {"count past end", CByteBuilder().Int(3).Raw({good.begin() + 4, good.end()}).bytes, false,
         2},
        {"huge count", CByteBuilder().Int(0x7FFFFFFF).bytes, false, 0},
        {"cut inside a record", {good.begin(), good.end() - 1}, false, 1},
        {"name without its 0 unit",
         CByteBuilder()
             .Int(1)
             .Raw(std::vector<uint8_t>(100, 'x'))
             .Raw(std::vector<uint8_t>(28, 0))
             .bytes,
         false, 0},
    };
    for (const auto& c : cases) {
        SBaseSaveInfo list;
        qmxcore::CBinaryReader in(c.bytes);
        EXPECT_EQ(list.Load(in), c.ok) << c.what;
        EXPECT_EQ(list.Records.size(), c.records) << c.what;
    }
}

// The list's lookups by name answer exactly what a plain scan of the list in order would,
// through every change that moves, removes, renames or replaces records.
struct SScannedList {
    std::vector<SObjectSaveInfo> records;

    // Each record is tried against both names before the next one, so an earlier record under
    // altName wins over a later one under name: with tb before b, asking for b and tb gives 0. A
    // null name matches nothing, and no match gives -1.
    int IndexOf(const wchar_t* name, const wchar_t* altName) const {
        for (size_t i = 0; i < records.size(); ++i) {
            if ((name && records[i].Name == name) || (altName && records[i].Name == altName))
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST(SBaseSaveInfo, LookupsByNameMatchAScanInOrder) {
    enum class EOp { Set, Clear, Remove, Append, Reload, CopyBack };
    const struct {
        EOp op;
        const wchar_t* name;
        const wchar_t* altName;
        int value;
    } steps[] = {
        {EOp::Set, L"a", nullptr, 1},         {EOp::Set, L"b", L"tb", 2},
        {EOp::Set, nullptr, L"tc", 3},        {EOp::Set, L"d", nullptr, 4},
        {EOp::Set, L"tb", nullptr, 5},        {EOp::Clear, L"a", nullptr, 0},
        {EOp::Set, L"d", nullptr, 6},         {EOp::Set, L"a", nullptr, 7},
        {EOp::Append, L"d", nullptr, 8},      {EOp::Remove, L"d", nullptr, 0},
        {EOp::Set, L"d", nullptr, 9},         {EOp::Remove, nullptr, L"tc", 0},
        {EOp::Reload, nullptr, nullptr, 0},   {EOp::Set, L"e", nullptr, 10},
        {EOp::CopyBack, nullptr, nullptr, 0}, {EOp::Set, L"b", nullptr, 11},
        {EOp::Clear, L"b", nullptr, 0},       {EOp::Set, L"", L"b", 12},
    };
    // Names only the newer list holds come first: a stale index would miss them.
    const wchar_t* probes[] = {L"r0", L"r2", L"a", L"b", L"tb", L"tc", L"d", L"e", L"", L"zz"};

    SBaseSaveInfo list;
    SScannedList scanned;
    int stepNumber = 0;
    for (const auto& s : steps) {
        ++stepNumber;
        const int at = scanned.IndexOf(s.name, s.altName);
        switch (s.op) {
            case EOp::Set:
                list.SetInt(s.name, s.altName, s.value);
                if (at >= 0) {
                    scanned.records[static_cast<size_t>(at)].SetInt(s.value);
                } else {
                    SObjectSaveInfo r;
                    // This is the same choice of name as in the list's setters. A Set step needs
                    // one name that is not empty: with both null, a string would be built from a
                    // null pointer.
                    r.Name = (s.name && *s.name) ? s.name : s.altName;
                    r.SetInt(s.value);
                    scanned.records.push_back(r);
                }
                break;
            case EOp::Clear:
                list.ClearInt(s.name, s.altName);
                if (at >= 0) {
                    scanned.records[static_cast<size_t>(at)].ClearInt();
                    if (scanned.records[static_cast<size_t>(at)].Mask == 0)
                        scanned.records.erase(scanned.records.begin() + at);
                }
                break;
            case EOp::Remove:
                list.RemoveRecord(s.name, s.altName);
                if (at >= 0)
                    scanned.records.erase(scanned.records.begin() + at);
                break;
            // This goes past the setters and puts a second d behind the first. The Remove step
            // after it takes away the first, with 6, and the next Set must then find the one with
            // 8 and not add another.
            case EOp::Append: {
                SObjectSaveInfo r;
                r.Name = s.name;
                r.SetInt(s.value);
                list.Records.push_back(r);
                scanned.records.push_back(r);
                break;
            }
            case EOp::Reload: {
                // Same count, other names: nothing of the old list may be found.
                SBaseSaveInfo other;
                // Four records are left by this step, so the new list is r0 to r3; the probes r0
                // and r2 must hit while b and d must miss.
                for (size_t i = 0; i < scanned.records.size(); ++i)
                    other.SetInt((L"r" + std::to_wstring(i)).c_str(), nullptr, 100);
                const std::vector<uint8_t> bytes = SaveBytes(other);
                qmxcore::CBinaryReader in(bytes);
                ASSERT_TRUE(list.Load(in));
                scanned.records = other.Records;
                break;
            }
            case EOp::CopyBack: {
                SBaseSaveInfo copy = list;
                copy.SetInt(L"only_in_copy", nullptr, 1);
                list = copy;
                SObjectSaveInfo r;
                r.Name = L"only_in_copy";
                r.SetInt(1);
                scanned.records.push_back(r);
                break;
            }
        }
        // ASSERT ends the test here, since the position in at would mean nothing for the list once
        // the two sides differ.
        ASSERT_EQ(list.Records, scanned.records) << "step " << stepNumber;
        for (const wchar_t* probe : probes) {
            // Both start at -1, so on a miss got equals want only if the getter left it untouched.
            int got = -1;
            int want = -1;
            const bool found = list.GetInt(probe, nullptr, got);
            const int index = scanned.IndexOf(probe, nullptr);
            if (index >= 0)
                scanned.records[static_cast<size_t>(index)].GetInt(want);
            EXPECT_EQ(found, index >= 0) << "step " << stepNumber;
            EXPECT_EQ(got, want) << "step " << stepNumber;
        }
    }
}

// Many records made, removed and made again, so the index grows, fills with removed
// marks and is rebuilt: every lookup still answers what a scan would.
TEST(SBaseSaveInfo, LookupsMatchAScanThroughManyRemovals) {
    SBaseSaveInfo list;
    SScannedList scanned;
    // The fixed seed makes each run take the same steps.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits. The lowest 8 bits of such a generator repeat at
        // least every 256 draws, so the shift drops them.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int step = 0; step < 4000; ++step) {
        const std::wstring name = L"o" + std::to_wstring(next() % 300);
        const int at = scanned.IndexOf(name.c_str(), nullptr);
        // About a third of the steps remove, and about one in fifty of the others appends without
        // a look whether the name is there, which makes duplicates.
        if (next() % 3 == 0) {
            list.RemoveRecord(name.c_str(), nullptr);
            if (at >= 0)
                scanned.records.erase(scanned.records.begin() + at);
        } else if (next() % 50 == 0) {
            SObjectSaveInfo r;
            r.Name = name;
            r.SetInt(step);
            list.Records.push_back(r);
            scanned.records.push_back(r);
        } else {
            list.SetInt(name.c_str(), nullptr, step);
            if (at >= 0) {
                scanned.records[static_cast<size_t>(at)].SetInt(step);
            } else {
                SObjectSaveInfo r;
                r.Name = name;
                r.SetInt(step);
                scanned.records.push_back(r);
            }
        }
        if (step % 100 == 0) {
            ASSERT_EQ(list.Records, scanned.records) << "step " << step;
            // Numbers 300 to 309 are never drawn, so these names must miss.
            for (int probe = 0; probe < 310; ++probe) {
                const std::wstring probeName = L"o" + std::to_wstring(probe);
                int got = -1;
                int want = -1;
                const int index = scanned.IndexOf(probeName.c_str(), nullptr);
                EXPECT_EQ(list.GetInt(probeName.c_str(), nullptr, got), index >= 0);
                if (index >= 0)
                    scanned.records[static_cast<size_t>(index)].GetInt(want);
                EXPECT_EQ(got, want) << "step " << step << " " << probe;
            }
        }
    }
    // The last step, 3999, is no multiple of 100, so the changes after step 3900 are compared
    // here.
    EXPECT_EQ(list.Records, scanned.records);
}

// Records cleared one after another, with no read of the whole list between them (a scene
// reset): the list left over, its copy, its moved-to twin and their saved bytes hold the
// kept records in their order, and a name read from a file twice is found again once its
// first record is gone.
TEST(SBaseSaveInfo, ClearsInARowKeepTheOthersInOrder) {
    SBaseSaveInfo list;
    // Built without any clear: it gets 40 of the 60 names, those whose number does not divide by
    // 3, and later the twin.
    SBaseSaveInfo kept;
    for (int i = 0; i < 60; ++i) {
        const std::wstring name = L"o" + std::to_wstring(i);
        list.SetInt(name.c_str(), nullptr, i);
        if (i % 3 != 0)
            kept.SetInt(name.c_str(), nullptr, i);
    }
    // It stands behind o59 under a name that is already there; the clear of o0 takes the first one
    // and leaves this.
    SObjectSaveInfo twin;
    twin.Name = L"o0";
    twin.SetInt(-1);
    list.Records.push_back(twin);
    kept.Records.push_back(twin);
    for (int i = 0; i < 60; i += 3)
        list.ClearInt((L"o" + std::to_wstring(i)).c_str(), nullptr);

    int value = 0;
    EXPECT_TRUE(list.GetInt(L"o0", nullptr, value));
    EXPECT_EQ(value, -1) << "the second record of the name is the first now";
    EXPECT_FALSE(list.HasRecord(L"o3", nullptr));
    EXPECT_TRUE(list.GetInt(L"o59", nullptr, value));
    EXPECT_EQ(value, 59);

    // The copy is made before anything reads list.Records or saves list, so it is taken from the
    // state the clears left.
    const SBaseSaveInfo copy = list;
    EXPECT_EQ(SaveBytes(copy), SaveBytes(kept));
    SBaseSaveInfo moved = std::move(list);
    EXPECT_EQ(SaveBytes(moved), SaveBytes(kept));
    EXPECT_EQ(moved.Records.size(), kept.Records.size());
    EXPECT_TRUE(moved.GetInt(L"o58", nullptr, value));
    EXPECT_EQ(value, 58);
}

}  // namespace
