#include "platform/services/bios_keys.h"

#include <cstddef>

namespace velokin {

namespace {

struct BiosCode {
  PcKey key;
  uint8_t code;  // scan code, or the ASCII control character
};

// Keys the BIOS reports as a 0 and then their scan code.
constexpr BiosCode ExtendedKeys[] = {
    {PcKey::F1, 59},   {PcKey::F2, 60},   {PcKey::F3, 61},       {PcKey::F4, 62},     {PcKey::F5, 63},
    {PcKey::F6, 64},   {PcKey::F7, 65},   {PcKey::F8, 66},       {PcKey::F9, 67},     {PcKey::F10, 68},
    {PcKey::Home, 71}, {PcKey::Up, 72},   {PcKey::PageUp, 73},   {PcKey::Left, 75},   {PcKey::Right, 77},
    {PcKey::End, 79},  {PcKey::Down, 80}, {PcKey::PageDown, 81}, {PcKey::Insert, 82}, {PcKey::Delete, 83},
};

// The keypad with Num Lock off: the same keys as the grey block.
constexpr BiosCode KeypadKeys[] = {
    {PcKey::Pad7, 71}, {PcKey::Pad8, 72}, {PcKey::Pad9, 73}, {PcKey::Pad4, 75}, {PcKey::Pad6, 77},
    {PcKey::Pad1, 79}, {PcKey::Pad2, 80}, {PcKey::Pad3, 81}, {PcKey::Pad0, 82}, {PcKey::PadPeriod, 83},
};

// Control keys that give an ASCII control character.
constexpr BiosCode ControlKeys[] = {
    {PcKey::Escape, 27}, {PcKey::Enter, 13}, {PcKey::PadEnter, 13}, {PcKey::Backspace, 8}, {PcKey::Tab, 9},
};

// Keys that give a 0 and their scan code when held with Alt; the digit row
// has scan codes of its own for that.
constexpr BiosCode AltKeys[] = {
    {PcKey::Q, 16},       {PcKey::W, 17},       {PcKey::E, 18},       {PcKey::R, 19},       {PcKey::T, 20},
    {PcKey::Y, 21},       {PcKey::U, 22},       {PcKey::I, 23},       {PcKey::O, 24},       {PcKey::P, 25},
    {PcKey::A, 30},       {PcKey::S, 31},       {PcKey::D, 32},       {PcKey::F, 33},       {PcKey::G, 34},
    {PcKey::H, 35},       {PcKey::J, 36},       {PcKey::K, 37},       {PcKey::L, 38},       {PcKey::Z, 44},
    {PcKey::X, 45},       {PcKey::C, 46},       {PcKey::V, 47},       {PcKey::B, 48},       {PcKey::N, 49},
    {PcKey::M, 50},       {PcKey::Digit1, 120}, {PcKey::Digit2, 121}, {PcKey::Digit3, 122}, {PcKey::Digit4, 123},
    {PcKey::Digit5, 124}, {PcKey::Digit6, 125}, {PcKey::Digit7, 126}, {PcKey::Digit8, 127}, {PcKey::Digit9, 128},
    {PcKey::Digit0, 129}, {PcKey::Minus, 130},  {PcKey::Equals, 131},
};

constexpr uint8_t ShiftTabScanCode = 15;
constexpr uint8_t F1ScanCode = 59;
constexpr uint8_t F10ScanCode = 68;

// F1 to F10 held with Shift, Ctrl or Alt have scan codes of their own, in
// blocks of ten after the plain ones; Alt wins over Ctrl, Ctrl over Shift.
uint8_t FunctionKeyCode(uint8_t plain, const PcKeyPress& press) {
  if (plain < F1ScanCode || plain > F10ScanCode) {
    return plain;
  }
  return static_cast<uint8_t>(plain + (press.alt ? 45 : press.ctrl ? 35 : press.shift ? 25 : 0));
}

template <size_t Count>
const BiosCode* Find(const BiosCode (&table)[Count], PcKey key) {
  for (const BiosCode& entry : table) {
    if (entry.key == key) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

KeyAction BiosKeyAction(const PcKeyPress& press) {
  const PcKey key = press.key;
  if (key == PcKey::F11 || (press.alt && (key == PcKey::Enter || key == PcKey::PadEnter))) {
    return {KeyAction::Kind::ToggleFullscreen, 0};
  }
  if (key == PcKey::F12) {
    return {KeyAction::Kind::Screenshot, 0};
  }
  if (press.ctrl && key == PcKey::Pause) {
    return {KeyAction::Kind::CtrlBreak, 0};
  }
  if (press.shift && key == PcKey::Tab) {
    return {KeyAction::Kind::Extended, ShiftTabScanCode};
  }
  if (const BiosCode* entry = Find(ControlKeys, key)) {
    return {KeyAction::Kind::Character, entry->code};
  }
  if (const BiosCode* entry = Find(ExtendedKeys, key)) {
    return {KeyAction::Kind::Extended, FunctionKeyCode(entry->code, press)};
  }
  if (press.keypadMoves) {
    if (const BiosCode* entry = Find(KeypadKeys, key)) {
      return {KeyAction::Kind::Extended, entry->code};
    }
  }
  if (press.alt && !press.ctrl) {
    if (const BiosCode* entry = Find(AltKeys, key)) {
      return {KeyAction::Kind::Extended, entry->code};
    }
  }
  // The BIOS gives Ctrl with a letter as its control code.
  if (press.ctrl && !press.alt && press.letter >= 'a' && press.letter <= 'z') {
    return {KeyAction::Kind::Character, static_cast<uint8_t>(press.letter - 'a' + 1)};
  }
  return {};
}

}  // namespace velokin
