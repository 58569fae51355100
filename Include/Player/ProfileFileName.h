#pragma once
// The file name of a player's profile inside the "Users" folder. A plain name keeps
// "Name.dat" exactly, so files written by earlier versions are found under the same name.
// A character that could leave the folder or that no file system takes ('/', '\', control
// characters, lone surrogates, the characters Windows refuses, and '%' itself) becomes
// "%XXXX" (four hex digits), which decodes back. A name too long for a file name keeps a
// head and ends in "~" and a hash of the whole name. An empty name has no file ("").
#include <string>

std::wstring ProfileFileName(const std::wstring& playerName);
