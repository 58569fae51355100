#pragma once
// What a killed save leaves behind: the safe writer's temporary files of the game's own
// files in the save folder (the settings file, the progress file, the profiles in
// "Users"). Called at start-up before anything reads or writes them.
#include <string>

// Removes them, logging each; files of any other name stay. Returns how many went.
int RemoveStaleSaveTempFiles(const std::wstring& saveFolder, const std::wstring& iniFileName);
