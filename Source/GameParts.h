#pragma once
// What the controller's files share: the error entry and the camera and video-mode helpers.
namespace gameparts {

// An error of the controller, three-part as every log entry of the game.
void LogError(const char* source, int line, const wchar_t* text);
void SetCameraTransforms();
// The player's video mode follows the device in use.
void TakeVideoModeFromRenderParams();

}  // namespace gameparts
