/*
 * Checks how text keys, each a section and a key name, are read from XML attributes. LoadKeyText
 * gets the section from its caller and the key from a named attribute, while ReadTextKey takes
 * both from the element and falls back to a default section. The helpers parse a short XML string
 * and copy the fixed-size fields into strings, so that comparisons look at text and not at array
 * addresses.
 */
#include "Interface/TextKeys.h"

#include <gtest/gtest.h>

#include "qmxxml/XmlUpper.h"

namespace {

// The caller owns the document, because the returned element lives inside it.
TiXmlElement* Parse(TiXmlDocument& document, const std::string& xml) {
    EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"keys"));
    return document.RootElement();
}

std::wstring Section(const qmxgame::SInitInfoKeyText& key) {
    return key.Section;
}
std::wstring Key(const qmxgame::SInitInfoKeyText& key) {
    return key.Key;
}

}  // namespace

TEST(TextKeys, LoadKeyTextTakesTheNamedAttribute) {
    TiXmlDocument document;
    // The attribute is written in capitals and asked for as "NameText", so the lookup must not
    // depend on case.
    TiXmlElement* element = Parse(document, "<Item NAMETEXT='t_lamp' Other='x'/>");
    qmxgame::SInitInfoKeyText key;
    wchar_t* end = LoadKeyText(key, element, L"k_items", "NameText");
    EXPECT_EQ(Section(key), L"k_items");
    EXPECT_EQ(Key(key), L"t_lamp");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end, key.Key + 6);

    // A missing attribute keeps the section but empties the old key; a null element empties both.
    EXPECT_EQ(LoadKeyText(key, element, L"k_items", "Missing"), nullptr);
    EXPECT_EQ(Section(key), L"k_items");
    EXPECT_EQ(Key(key), L"");

    EXPECT_EQ(LoadKeyText(key, nullptr, L"k_items", "NameText"), nullptr);
    EXPECT_TRUE(IsEmptyKeyText(key));
}

TEST(TextKeys, ReadTextKeyFallsBackToTheDefaultSection) {
    struct Case {
        const char* xml;
        const wchar_t* section;
        const wchar_t* key;
    };
    const Case cases[] = {
        {"<T KeyText='k_own' NameText='t_a'/>", L"k_own", L"t_a"},
        {"<T KeyText='' NameText='t_a'/>", L"k_default", L"t_a"},
        {"<T NameText='t_a'/>", L"k_default", L"t_a"},
        {"<T KeyText='k_own'/>", L"k_own", L""},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        qmxgame::SInitInfoKeyText key;
        ReadTextKey(Parse(document, c.xml), key, L"k_default");
        EXPECT_EQ(Section(key), c.section) << c.xml;
        EXPECT_EQ(Key(key), c.key) << c.xml;
    }
    qmxgame::SInitInfoKeyText key;
    key.Set(L"x", L"y");
    ReadTextKey(nullptr, key, L"k_default");
    EXPECT_TRUE(IsEmptyKeyText(key));
    // Fields hold 99 characters and their terminator.
    TiXmlDocument document;
    // Of these 150 characters 99 must remain.
    std::string longKey(150, 'k');
    ReadTextKey(Parse(document, "<T NameText='" + longKey + "'/>"), key, L"k_default");
    EXPECT_EQ(Key(key).size(), 99u);
}
