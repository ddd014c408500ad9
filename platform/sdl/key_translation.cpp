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

// Keys that give a 0 and their scan code when held with Alt; the digit row
// has scan codes of its own for that.
constexpr ScanKey AltKeys[] = {
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_1, 120}, {SDL_SCANCODE_2, 121},
    {SDL_SCANCODE_3, 122}, {SDL_SCANCODE_4, 123}, {SDL_SCANCODE_5, 124}, {SDL_SCANCODE_6, 125},
    {SDL_SCANCODE_7, 126}, {SDL_SCANCODE_8, 127}, {SDL_SCANCODE_9, 128}, {SDL_SCANCODE_0, 129},
    {SDL_SCANCODE_MINUS, 130}, {SDL_SCANCODE_EQUALS, 131},
};

constexpr uint8_t ShiftTabScanCode = 15;
constexpr uint8_t F1ScanCode = 59;
constexpr uint8_t F10ScanCode = 68;

// F1 to F10 held with Shift, Ctrl or Alt have scan codes of their own, in
// blocks of ten after the plain ones; Alt wins over Ctrl, Ctrl over Shift.
uint8_t FunctionKeyCode(uint8_t plain, bool shift, bool ctrl, bool alt) {
  if (plain < F1ScanCode || plain > F10ScanCode) {
    return plain;
  }
  return static_cast<uint8_t>(plain + (alt ? 45 : ctrl ? 35 : shift ? 25 : 0));
}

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
    return {KeyAction::Kind::Extended, FunctionKeyCode(entry->code, shift, ctrl, alt)};
  }
  if ((modifiers & KMOD_NUM) == 0) {
    if (const ScanKey* entry = Find(KeypadKeys, scancode)) {
      return {KeyAction::Kind::Extended, entry->code};
    }
  }
  if (alt && !ctrl) {
    if (const ScanKey* entry = Find(AltKeys, scancode)) {
      return {KeyAction::Kind::Extended, entry->code};
    }
  }
  // The BIOS gives Ctrl with a letter as its control code.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return {KeyAction::Kind::Character, static_cast<uint8_t>(key - SDLK_a + 1)};
  }
  return {};
}

}  // namespace velokin
