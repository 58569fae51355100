/*
 * Defines four fixed-size, zero-filled wide-character buffers that the program shares.
 */
#include "AppGlobals.h"

wchar_t StartDirectory[kAppPathChars] = {};
wchar_t SaveFolder[kSaveFolderChars] = {};
wchar_t GameId[kAppPathChars] = {};
wchar_t IniFileName[kAppPathChars] = {};
