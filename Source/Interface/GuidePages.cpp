/*
 * Turns the guide's XML into the list of its pages and the page number at which each chapter
 * opens. ReadGuidePages walks the Page elements in document order and looks at the node just
 * before each one, where ReadMarker recognises a chapter or bonus marker. A page's number is the
 * leading integer of its text key, so markers and pages are tied together by that text and not by
 * position. Markers that cannot be used are logged and dropped, while their pages are kept.
 */
#include "Interface/GuidePages.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace guide_pages {
namespace {

constexpr const char* kGuidePagesSource = "Source/Interface/GuidePages.cpp";

constexpr std::string_view kChapter = "Chapter";
constexpr std::string_view kBonus = "ChapterBonus";

// The leading integer of a text, as the game reads a page's number ("12abc" is 12, "abc" 0);
// kept far from overflow.
int LeadingInt(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // Capping after every digit keeps the product small enough for long long and the result
        // within int. A text of "-7" gives -7, and a sign without digits gives 0.
        value = std::min(value * 10 + (text[i] - L'0'), 1000000000LL);
    }
    return int(negative ? -value : value);
}

// The result is a view into the given text, so it must not outlive the node it came from. Null
// gives an empty view.
std::string_view Trimmed(const char* value) {
    std::string_view text = value != nullptr ? value : "";
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

enum class EMarker { None, Chapter, Bonus };

// A comment may say more after the marker ("Chapter2 the warehouse").
EMarker ReadMarker(const TiXmlNode* node, int& chapter) {
    // The chapter argument is written only when Chapter is returned. A page with no node before it
    // arrives here as null and simply has no marker.
    if (node == nullptr) {
        return EMarker::None;
    }
    const std::string_view text = Trimmed(node->Value());
    // Tested first because the bonus word begins with the plain chapter word and would otherwise
    // be taken for a chapter without a number.
    if (text.substr(0, kBonus.size()) == kBonus) {
        return EMarker::Bonus;
    }
    if (text.substr(0, kChapter.size()) != kChapter) {
        return EMarker::None;
    }
    std::string_view number = text.substr(kChapter.size());
    size_t digits = 0;
    // At most six digits are read, so the number cannot overflow: "Chapter2 the warehouse" gives
    // 2, and "Chapter1234567" gives 123456, which the caller then refuses as out of range.
    while (digits < number.size() && digits < 6 && number[digits] >= '0' && number[digits] <= '9') {
        ++digits;
    }
    if (digits == 0) {
        return EMarker::None;
    }
    chapter = 0;
    for (size_t i = 0; i < digits; ++i) {
        chapter = chapter * 10 + (number[i] - '0');
    }
    return EMarker::Chapter;
}

}  // namespace
}  // namespace guide_pages

void ReadGuidePages(const TiXmlElement* root, SGuideContents& contents) {
    // Starts from empty contents, so nothing from an earlier read is mixed in.
    contents = SGuideContents();
    const TiXmlElement* component =
        root != nullptr ? root->FirstChildElement("Component") : nullptr;
    bool bonusMarked = false;
    // Kept outside the loop: a page without a Text attribute takes over the key, and with it the
    // number, of the page before.
    std::wstring key;
    for (const TiXmlElement* page = qmxxml::FirstChildElementUpper(component, "Page");
         page != nullptr; page = qmxxml::IterateChildrenElementUpper(component, "Page", page)) {
        if (qmxxml::HasAttribute(page, "Text")) {
            key = qmxxml::GetAttributeText(page, "Text").substr(0, SGuidePage::kKeyChars);
        }
        const int number = guide_pages::LeadingInt(key);
        int chapter = 0;
        // Only the direct neighbour counts, so a marker with another node between it and the page
        // is not seen.
        const TiXmlNode* marker = page->PreviousSibling();
        guide_pages::EMarker kind = guide_pages::ReadMarker(marker, chapter);
        // The contents have a button for chapters 0 to 8 and one for the bonus chapter: a
        // marker past them would open a chapter no button reaches, or ask for a button the
        // window does not have.
        const bool outOfRange =
            (kind == guide_pages::EMarker::Chapter && chapter >= kGuideChapters) ||
            (kind == guide_pages::EMarker::Bonus && bonusMarked);
        if (outOfRange) {
            // The marker is not null here, since a null one reads as None and is never out of
            // range.
            const TiXmlDocument* document = page->GetDocument();
            qmxcore::LogMessage(
                qmxcore::ELogSeverity::Error, guide_pages::kGuidePagesSource, __LINE__,
                L"Guide pages %s, row %d: chapter marker %s left out (chapters 0 to %d and one "
                L"bonus chapter)",
                qmxcore::FromUtf8(document != nullptr ? document->Value() : "").c_str(),
                marker->Row(), qmxcore::FromUtf8(guide_pages::Trimmed(marker->Value())).c_str(),
                kGuideChapters - 1);
            kind = guide_pages::EMarker::None;
        }
        switch (kind) {
            case guide_pages::EMarker::Chapter:
                contents.chapters[chapter] = number;
                break;
            case guide_pages::EMarker::Bonus:
                contents.chapters[int(contents.chapters.size())] = number;
                // The last page before the bonus chapter: a bonus that opens at page 41 gives a
                // limit of 40.
                contents.bonusLimit = number - 1;
                bonusMarked = true;
                break;
            case guide_pages::EMarker::None:
                break;
        }
        SGuidePage record;
        record.key = key;
        static const char* const kShots[] = {"scr1", "scr2", "scr3", "scr4"};
        for (int i = 0; i < 4; ++i) {
            record.scr[i] = qmxxml::GetAttributeInt(page, kShots[i], 0);
        }
        contents.pages.push_back(record);
    }
    const int count = int(contents.pages.size());
    // The limit never exceeds the number of pages read: 40 stays 40 with 50 pages but becomes 30
    // with 30. Without a bonus marker, all pages lie within it.
    contents.bonusLimit = bonusMarked ? std::min(contents.bonusLimit, count) : count;
}
