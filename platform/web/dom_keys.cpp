#include "platform/web/dom_keys.h"

#include <cstdint>

#include "platform/dos/cp437.h"

namespace velokin {

namespace {

struct DomKey {
  std::string_view code;
  uint8_t value;  // BIOS scan code, or the ASCII control character
};

// Keys the BIOS reports as a 0 and then their scan code. F12 is not among
// them: the native window keeps it for its screenshot, the browser for its
// developer tools.
constexpr DomKey ExtendedKeys[] = {
    {"F1", 59},       {"F2", 60},        {"F3", 61},         {"F4", 62},      {"F5", 63},
    {"F6", 64},       {"F7", 65},        {"F8", 66},         {"F9", 67},      {"F10", 68},
    {"Home", 71},      {"ArrowUp", 72},    {"PageUp", 73},  {"ArrowLeft", 75},
    {"ArrowRight", 77}, {"End", 79},     {"ArrowDown", 80},  {"PageDown", 81}, {"Insert", 82},
    {"Delete", 83},
};

// The keypad with Num Lock off, where it types no digit: the grey block.
constexpr DomKey KeypadKeys[] = {
    {"Numpad7", 71}, {"Numpad8", 72}, {"Numpad9", 73}, {"Numpad4", 75}, {"Numpad6", 77},
    {"Numpad1", 79}, {"Numpad2", 80}, {"Numpad3", 81}, {"Numpad0", 82}, {"NumpadDecimal", 83},
};

constexpr DomKey ControlKeys[] = {
    {"Escape", 27}, {"Enter", 13}, {"NumpadEnter", 13}, {"Backspace", 8}, {"Tab", 9},
};

constexpr uint8_t ShiftTabScanCode = 15;

template <size_t N>
const DomKey* Find(const DomKey (&table)[N], std::string_view code) {
  for (const DomKey& entry : table) {
    if (entry.code == code) {
      return &entry;
    }
  }
  return nullptr;
}

// The one character a key types, if its key value is a single one.
bool SingleCharacter(std::string_view key, char32_t& character) {
  size_t i = 0;
  return !key.empty() && NextCodePoint(key, i, character) && i == key.size();
}

}  // namespace

KeyAction TranslateDomKey(std::string_view code, std::string_view key, DomModifiers modifiers) {
  if (code == "F11" || (modifiers.alt && (code == "Enter" || code == "NumpadEnter"))) {
    return {KeyAction::Kind::ToggleFullscreen, 0};
  }
  // Ctrl+Pause is the Break key; browsers name what it types "Cancel".
  if (modifiers.ctrl && (code == "Pause" || key == "Cancel")) {
    return {KeyAction::Kind::CtrlBreak, 0};
  }
  if (modifiers.shift && code == "Tab") {
    return {KeyAction::Kind::Extended, ShiftTabScanCode};
  }
  if (const DomKey* entry = Find(ControlKeys, code)) {
    return {KeyAction::Kind::Character, entry->value};
  }
  if (const DomKey* entry = Find(ExtendedKeys, code)) {
    return {KeyAction::Kind::Extended, entry->value};
  }
  char32_t character = 0;
  const bool types = SingleCharacter(key, character);
  if (!types) {
    if (const DomKey* entry = Find(KeypadKeys, code)) {
      return {KeyAction::Kind::Extended, entry->value};
    }
  }
  // Ctrl with a letter gives its control code, whatever the layout types.
  if (modifiers.ctrl && !modifiers.alt && code.size() == 4 && code.substr(0, 3) == "Key") {
    const char letter = code[3];
    if (letter >= 'A' && letter <= 'Z') {
      return {KeyAction::Kind::Character, static_cast<uint8_t>(letter - 'A' + 1)};
    }
  }
  // AltGr reads as Ctrl+Alt on some systems and still types its character.
  if (!types || (modifiers.ctrl && !modifiers.alt) || modifiers.meta) {
    return {};
  }
  if (const auto cp437 = UnicodeToCp437(character)) {
    return {KeyAction::Kind::Character, *cp437};
  }
  return {};
}

}  // namespace velokin
