#pragma once
// The strategy guide's pages as its window file lists them: a `Component` element whose `Page`
// children give each page's text key and screenshots, and the chapter markers, each the node
// just before a page (an element's name or a comment's text): "Chapter" + N or "ChapterBonus".
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

// The contents' chapter buttons: chapters 0 to 8, then the bonus chapter's.
constexpr int kGuideChapters = 9;

struct SGuidePage {
    // The window keeps a text key of 50 characters with the terminator.
    static constexpr size_t kKeyChars = 49;
    std::wstring key;
    int scr[4] = {0, 0, 0, 0};  // screenshot numbers, 0 for none
};

struct SGuideContents {
    std::vector<SGuidePage> pages;
    // Chapter key to its first page (1-based); the bonus chapter takes the next key.
    std::map<int, int> chapters;
    // The last page open without the bonus chapter; never above the page count, and the page
    // count when no page is marked as the bonus chapter's.
    int bonusLimit = 0;
};

// Reads the pages of the window file's root element. A page without "Text" keeps the key of
// the page before it. A chapter marker past chapter 8, or a second bonus marker, is logged
// with its row and left out.
void ReadGuidePages(const TiXmlElement* root, SGuideContents& contents);
