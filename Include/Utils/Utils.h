#pragma once
// Small helpers the scenes, the quest logic, the interface and the puzzles share.
#include <list>
#include <string>
#include <vector>

// Nearest whole number; halves go toward zero (2.5 -> 2, -2.5 -> -2).
float RoundFloat(float x);
// 0.0 to 1.0 inclusive, from the C library generator seeded at start-up.
float RandomFloat01();

// Deletes what the pointer owns and empties it.
template <class T>
void DeleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

int IsEqualText(const std::wstring& a, const wchar_t* b);
int IsNotEqualText(const std::wstring& a, const wchar_t* b);

// Tokens separated by runs of any delimiter. Leading delimiters give nothing; trailing
// ones give one empty last token (scripts rely on it to see "nothing after the comma").
void SplitText(const std::wstring& text, const wchar_t* delimiters,
               std::vector<std::wstring>& tokens);
void SplitText(const std::wstring& text, const wchar_t* delimiters,
               std::list<std::wstring>& tokens);

// Buffers hold at most this many characters with the terminator, like MAX_PATH.
constexpr int kMaxPathChars = 260;

// Splits like the C library's wide split-path: any buffer may be null.
void SplitPath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext);
// out1 = drive + directory, out2 = name + extension.
void SplitPathDir(const wchar_t* path, wchar_t* out1, wchar_t* out2);
