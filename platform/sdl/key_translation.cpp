#include "platform/sdl/key_translation.h"

namespace velokin {

namespace {

struct ScanKey {
  SDL_Scancode scancode;
  uint8_t code;  // BIOS scan code
};

// Keys the BIOS reports as a 0 and then their scan code.
constexpr ScanKey ExtendedKeys[] = {
    {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F2, 60},       {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},     {SDL_SCANCODE_F5, 63},       {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},     {SDL_SCANCODE_F8, 66},       {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_UP, 72},     {SDL_SCANCODE_PAGEUP, 73},   {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},  {SDL_SCANCODE_END, 79},      {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82}, {SDL_SCANCODE_DELETE, 83},
};

// The keypad with Num Lock off: the same keys as the grey block.
constexpr ScanKey KeypadKeys[] = {
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
};

// Control keys that give an ASCII control character.
constexpr ScanKey ControlKeys[] = {
    {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_RETURN, 13},   {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},
};

constexpr uint8_t ShiftTabScanCode = 15;

template <size_t N>
const ScanKey* Find(const ScanKey (&table)[N], SDL_Scancode scancode) {
  for (const ScanKey& entry : table) {
    if (entry.scancode == scancode) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

KeyAction TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;

  if (scancode == SDL_SCANCODE_F11 ||
      (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))) {
    return {KeyAction::Kind::ToggleFullscreen, 0};
  }
  if (scancode == SDL_SCANCODE_F12) {
    return {KeyAction::Kind::Screenshot, 0};
  }
  if (ctrl && (scancode == SDL_SCANCODE_PAUSE || key == SDLK_PAUSE)) {
    return {KeyAction::Kind::CtrlBreak, 0};
  }
  if (shift && scancode == SDL_SCANCODE_TAB) {
    return {KeyAction::Kind::Extended, ShiftTabScanCode};
  }
  if (const ScanKey* entry = Find(ControlKeys, scancode)) {
    return {KeyAction::Kind::Character, entry->code};
  }
  if (const ScanKey* entry = Find(ExtendedKeys, scancode)) {
    return {KeyAction::Kind::Extended, entry->code};
  }
  if ((modifiers & KMOD_NUM) == 0) {
    if (const ScanKey* entry = Find(KeypadKeys, scancode)) {
      return {KeyAction::Kind::Extended, entry->code};
    }
  }
  // Ctrl with a letter types no text; the BIOS gives its control code.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return {KeyAction::Kind::Character, static_cast<uint8_t>(key - SDLK_a + 1)};
  }
  return {};
}

}  // namespace velokin
