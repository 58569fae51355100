/*
 * Checks the case-insensitive lookups, typed attribute reads, comment handling, file loading and
 * rejection of bad input that the qmxxml helpers add around TinyXML. Three tests parse one shared
 * document through Parsed() and query the tree; the others bring their own text, a temporary file
 * or a fixture. Each tree belongs to the test's local TiXmlDocument, so element pointers are good
 * only while that document lives.
 */
#include "qmxxml/XmlUpper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/TempFolder.h"
#include "platform/Paths.h"
#include "qmxcore/WideText.h"

using testing_support::TempFolder;

namespace {

// The three path elements differ in case, and Other stands between the last two, so iteration has
// to step over a sibling that doesn't match. The last value is spelled as UTF-8 bytes to check the
// conversion to wide text.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Config>\n"
    "  <!-- page 1 -->\n"
    "  <Path Value=\"a\"/>\n"
    "  <PATH VALUE=\"b\" Count=\" 12 \" Scale=\"2.5\" Bad=\"12x\" Huge=\"99999999999\""
    " Inf=\"inf\" Plus=\"+3\"/>\n"
    "  <Other/>\n"
    "  <path value=\"\xD0\x9F\xD1\x80\xD0\xB8\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD1\x8C\"/>\n"
    "</Config>\n";

// Uses EXPECT because gtest's ASSERT macros need a function returning void; callers therefore test
// the root for null themselves. The length leaves out the literal's terminator.
TiXmlElement* Parsed(TiXmlDocument& document) {
    EXPECT_TRUE(qmxxml::ParseDocument(document, kDocument, sizeof(kDocument) - 1, L"test"));
    return document.RootElement();
}

}  // namespace

TEST(XmlUpper, ElementLookupsIgnoreCase) {
    TiXmlDocument document;
    TiXmlElement* root = Parsed(document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(qmxxml::FirstChildElementUpper(&document, "CONFIG"), root);
    std::vector<std::wstring> values;
    // A null start means the first match; passing the previous match continues after it. The name
    // changes case between the calls on purpose.
    for (TiXmlElement* path = qmxxml::IterateChildrenElementUpper(root, "path", nullptr); path;
         path = qmxxml::IterateChildrenElementUpper(root, "Path", path))
        values.push_back(qmxxml::GetAttributeText(path, "value", L"?"));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], L"a");
    EXPECT_EQ(values[1], L"b");
    EXPECT_EQ(values[2], L"Пристань");
    EXPECT_EQ(qmxxml::FirstChildElementUpper(root, "Missing"), nullptr);
    EXPECT_EQ(qmxxml::FirstChildElementUpper(nullptr, "Path"), nullptr);
}

TEST(XmlUpper, TypedAttributesFallBackOnMissingOrMalformed) {
    TiXmlDocument document;
    TiXmlElement* root = Parsed(document);
    ASSERT_NE(root, nullptr);
    // Continuing after the first match gives the PATH element, which carries the numeric
    // attributes.
    TiXmlElement* second = qmxxml::IterateChildrenElementUpper(
        root, "path", qmxxml::FirstChildElementUpper(root, "Path"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(qmxxml::FindUpper(second, "value"), nullptr);
    EXPECT_TRUE(qmxxml::HasAttribute(second, "COUNT"));
    EXPECT_FALSE(qmxxml::HasAttribute(second, "Absent"));
    // Spaces around a number and a leading plus are accepted, so " 12 " gives 12 and "+3" gives 3.
    // "12x", "2.5" and 99999999999, which is beyond a 32-bit int, give the fallback -1, just as a
    // missing attribute does.
    const struct {
        const char* name;
        int expected;
    } ints[] = {{"count", 12},  {"bad", -1}, {"huge", -1},
                {"absent", -1}, {"plus", 3}, {"scale", -1}};
    for (const auto& c : ints)
        EXPECT_EQ(qmxxml::GetAttributeInt(second, c.name, -1), c.expected) << c.name;
    EXPECT_FLOAT_EQ(qmxxml::GetAttributeFloat(second, "SCALE", 0.0f), 2.5f);
    EXPECT_FLOAT_EQ(qmxxml::GetAttributeFloat(second, "Count", 0.0f), 12.0f);
    // "inf" counts as malformed, so callers get their fallback and not an infinity.
    EXPECT_FLOAT_EQ(qmxxml::GetAttributeFloat(second, "Inf", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(qmxxml::GetAttributeFloat(second, "Bad", 0.5f), 0.5f);
    EXPECT_EQ(qmxxml::ValueUnicode(static_cast<const TiXmlAttribute*>(nullptr)), L"");
}

TEST(XmlUpper, CommentsAreKeptBeforeTheirElement) {
    TiXmlDocument document;
    TiXmlElement* root = Parsed(document);
    ASSERT_NE(root, nullptr);
    const TiXmlNode* first = root->FirstChild();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->ToComment(), nullptr);
    EXPECT_STREQ(first->Value(), " page 1 ");
    // Comparing pointers also shows that no whitespace text node sits between the comment and the
    // element.
    EXPECT_EQ(first->NextSibling(), qmxxml::FirstChildElementUpper(root, "path"));
}

TEST(XmlUpper, LoadDocumentThroughTheResolver) {
    TempFolder temp;
    temp.Write("data/level/back_1.xml", "<Back Name=\"one\"/>");
    TiXmlDocument document;
    // The path asked for differs from the written one in case and separators, so on a
    // case-sensitive disk only a resolved path finds the file.
    ASSERT_TRUE(qmxxml::LoadDocument(document, temp.WPath() + L"\\Data\\Level\\Back_1.xml"));
    EXPECT_EQ(qmxxml::GetAttributeText(document.RootElement(), "name"), L"one");
    EXPECT_FALSE(qmxxml::LoadDocument(document, temp.Wide(L"Data\\Level\\Missing.xml")));
}

TEST(XmlUpper, BadDocumentsFailCleanly) {
    std::string deep;
    // The <= makes kMaxXmlDepth + 1 open tags, one level past the limit.
    for (int i = 0; i <= qmxxml::kMaxXmlDepth; ++i)
        deep += "<a>";
    std::string shallow = "<r>";
    // The angle brackets inside the attribute, comment and CDATA open no element. Counted as
    // nesting, 5000 rounds would look very deep, though the real depth is two.
    for (int i = 0; i < 5000; ++i)
        shallow += "<a x=\"<b>\"/><!-- <c> --><![CDATA[<d>]]>";
    shallow += "</r>";
    const std::string cases[] = {"", "<Config>", "<a></b>", "\xff\xfe<", "<?xml", deep};
    for (const auto& text : cases) {
        TiXmlDocument document;
        EXPECT_FALSE(qmxxml::ParseDocument(document, text.data(), text.size(), L"bad"))
            << text.substr(0, 20);
    }
    TiXmlDocument document;
    EXPECT_TRUE(qmxxml::ParseDocument(document, shallow.data(), shallow.size(), L"wide"));
}

TEST(XmlUpper, BrokenUtf8IsReplacedBeforeParsing) {
    // Found by the fuzzer: TinyXML stepped over the terminator after a truncated sequence.
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(
        qmxcore::FromUtf8(LW_FIXTURES_DIR "/xml/utf8_lead_byte_at_end.xml"), bytes));
    TiXmlDocument document;
    EXPECT_FALSE(qmxxml::ParseDocument(document, reinterpret_cast<const char*>(bytes.data()),
                                       bytes.size(), L"fixture"));
    // 0xFF is never valid UTF-8, and 0xF3 starts a sequence that the quote cuts short. Each
    // becomes one U+FFFD and the quote survives to close the attribute.
    const char broken[] = "<a b=\"x\xff\xf3\"/>";
    ASSERT_TRUE(qmxxml::ParseDocument(document, broken, sizeof(broken) - 1, L"broken"));
    EXPECT_EQ(qmxxml::GetAttributeText(document.RootElement(), "b"), L"x\uFFFD\uFFFD");
}
