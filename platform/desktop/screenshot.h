// F12: what the window shows, saved as a PNG. The 320x200 picture goes out
// at 1600x1200, each pixel 5 wide and 6 tall: 4:3 with every pixel the same
// size, so it stays crisp however it is viewed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_window.h"

namespace velokin {

constexpr int ScreenshotWidth = 1600;
constexpr int ScreenshotHeight = 1200;

// The visible bytes through the DAC's 6-bit levels, as a PNG file's bytes.
std::vector<uint8_t> ScreenshotPng(const Screen& screen, const std::array<uint8_t, 768>& levels);

// "velokin-2026-12-24-18-30-05.png" for that local time.
std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second);

// Writes png as a new file named after the local time in folder ("" for
// the current folder), never over an existing one. The path written, or ""
// with the reason in error.
std::string SaveScreenshot(const std::string& folder, const std::vector<uint8_t>& png, std::string& error);

// Saves png in the pictures folder (see pictures_folder.h), or in the
// current folder when there is none or it cannot be written into, and
// says where it went, or why nowhere, in a short line for the title bar.
std::string SaveScreenshotWithNote(const std::vector<uint8_t>& png);

}  // namespace velokin
