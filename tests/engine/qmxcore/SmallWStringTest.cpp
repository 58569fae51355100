#include "qmxcore/SmallWString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using qmxcore::CSmallWString;

constexpr size_t kSmallNameRoom = CSmallWString::kInlineChars;

std::wstring SmallNameText(size_t length) {
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

// Each length around the inline room: where the text lives, that it reads back whole and
// 0-terminated, and that copies, moves and reassignments between every pair of lengths
// keep both sides right (heap to inline, inline to heap, and back).
TEST(SmallWString, TextOfEveryLengthAroundTheInlineRoomSurvivesCopiesAndMoves) {
    const size_t lengths[] = {0,  1, 3, 4, kSmallNameRoom - 1, kSmallNameRoom, kSmallNameRoom + 1,
                              300};
    for (const size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::wstring text = SmallNameText(length);
        const CSmallWString name(text);
        EXPECT_EQ(name.OnHeap(), length > kSmallNameRoom);
        EXPECT_EQ(name.size(), length);
        EXPECT_EQ(name.empty(), length == 0);
        EXPECT_EQ(std::wstring(name.c_str()), text);
        EXPECT_EQ(name.str(), text);
        for (const size_t other : lengths) {
            SCOPED_TRACE(other);
            CSmallWString copied(SmallNameText(other));
            copied = name;
            EXPECT_EQ(copied, text);
            EXPECT_EQ(name, text);
            CSmallWString source(name);
            CSmallWString moved(SmallNameText(other));
            moved = std::move(source);
            EXPECT_EQ(moved, text);
            EXPECT_TRUE(source.empty());
            EXPECT_FALSE(source.OnHeap());
            source = SmallNameText(other);  // a moved-from name takes text again
            EXPECT_EQ(source, SmallNameText(other));
            CSmallWString constructed(std::move(moved));
            EXPECT_EQ(constructed, text);
            EXPECT_EQ(std::wstring(constructed.c_str()), text);
        }
    }
}

// Assigning a part of itself, to itself, and resizing in place keep the text.
TEST(SmallWString, SelfAssignmentAndResizingKeepTheText) {
    for (const size_t length : {size_t{5}, kSmallNameRoom + 10}) {
        SCOPED_TRACE(length);
        const std::wstring text = SmallNameText(length);
        CSmallWString name(text);
        const CSmallWString& same = name;
        name = same;
        EXPECT_EQ(name, text);
        name.assign(name.view().substr(2));
        EXPECT_EQ(name, text.substr(2));
        name = text;
        name.ResizeForOverwrite(length + 40)[length] = L'!';
        EXPECT_EQ(name.view().substr(0, length + 1), text + L"!");
        EXPECT_EQ(name.size(), length + 40);
        name.ResizeForOverwrite(3);
        EXPECT_EQ(name, text.substr(0, 3));
        EXPECT_EQ(name.c_str()[3], L'\0');
        name.clear();
        EXPECT_EQ(name, L"");
    }
}

// Compares exactly, and orders as std::wstring does, against every kind of text.
TEST(SmallWString, ComparesAndOrdersAsStdWstring) {
    const std::wstring texts[] = {L"",          L"S_crate",   L"S_crate_1",
                                  L"s_crate_1", L"S_crate_2", SmallNameText(kSmallNameRoom + 5)};
    for (const std::wstring& a : texts) {
        for (const std::wstring& b : texts) {
            SCOPED_TRACE(testing::Message() << a.size() << " " << b.size());
            const CSmallWString name(a);
            EXPECT_EQ(name == CSmallWString(b), a == b);
            EXPECT_EQ(name == b, a == b);
            EXPECT_EQ(name == b.c_str(), a == b);
            EXPECT_EQ(name == std::wstring_view(b), a == b);
            EXPECT_EQ(b == name, a == b);
            EXPECT_EQ(name < CSmallWString(b), a < b);
            EXPECT_EQ(name < std::wstring_view(b), a < b);
            EXPECT_EQ(L"del_" + name, L"del_" + a);
            EXPECT_EQ(name + L"_x", a + L"_x");
        }
    }
}

}  // namespace
