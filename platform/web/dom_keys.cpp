#include "platform/web/dom_keys.h"

#include <cstdint>

#include "codec/cp437.h"
#include "platform/services/bios_keys.h"

namespace velokin {

namespace {

struct PlacedKey {
  std::string_view code;
  PcKey key;
};

// The event's code names the place of a key. F12 is not among them: the
// native window keeps it for its screenshot, the browser for its developer
// tools.
// clang-format off
constexpr PlacedKey PlacedKeys[] = {
    {"Digit1", PcKey::Digit1},      {"Digit2", PcKey::Digit2},       {"Digit3", PcKey::Digit3},
    {"Digit4", PcKey::Digit4},      {"Digit5", PcKey::Digit5},       {"Digit6", PcKey::Digit6},
    {"Digit7", PcKey::Digit7},      {"Digit8", PcKey::Digit8},       {"Digit9", PcKey::Digit9},
    {"Digit0", PcKey::Digit0},      {"Minus", PcKey::Minus},         {"Equal", PcKey::Equals},
    {"Escape", PcKey::Escape},      {"Enter", PcKey::Enter},         {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},            {"F1", PcKey::F1},               {"F2", PcKey::F2},
    {"F3", PcKey::F3},              {"F4", PcKey::F4},               {"F5", PcKey::F5},
    {"F6", PcKey::F6},              {"F7", PcKey::F7},               {"F8", PcKey::F8},
    {"F9", PcKey::F9},              {"F10", PcKey::F10},             {"F11", PcKey::F11},
    {"Home", PcKey::Home},          {"ArrowUp", PcKey::Up},          {"PageUp", PcKey::PageUp},
    {"ArrowLeft", PcKey::Left},     {"ArrowRight", PcKey::Right},    {"End", PcKey::End},
    {"ArrowDown", PcKey::Down},     {"PageDown", PcKey::PageDown},   {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},      {"Numpad7", PcKey::Pad7},        {"Numpad8", PcKey::Pad8},
    {"Numpad9", PcKey::Pad9},       {"Numpad4", PcKey::Pad4},        {"Numpad6", PcKey::Pad6},
    {"Numpad1", PcKey::Pad1},       {"Numpad2", PcKey::Pad2},        {"Numpad3", PcKey::Pad3},
    {"Numpad0", PcKey::Pad0},       {"NumpadDecimal", PcKey::PadPeriod}, {"NumpadEnter", PcKey::PadEnter},
    {"Pause", PcKey::Pause},
};
// clang-format on

// "KeyA" to "KeyZ": the letter keys, a to z by their place.
char PlacedLetter(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  return 0;
}

PcKey PlaceOf(std::string_view code, std::string_view key) {
  if (const char letter = PlacedLetter(code)) {
    return static_cast<PcKey>(static_cast<uint8_t>(PcKey::A) + (letter - 'a'));
  }
  for (const PlacedKey& entry : PlacedKeys) {
    if (entry.code == code) {
      return entry.key;
    }
  }
  // Ctrl+Pause is the Break key; browsers name what it types "Cancel".
  return key == "Cancel" ? PcKey::Pause : PcKey::None;
}

// The one character a key types, if its key value is a single one.
bool SingleCharacter(std::string_view key, char32_t& character) {
  size_t i = 0;
  return !key.empty() && NextCodePoint(key, i, character) && i == key.size();
}

}  // namespace

KeyAction TranslateDomKey(std::string_view code, std::string_view key, DomModifiers modifiers) {
  char32_t character = 0;
  const bool types = SingleCharacter(key, character);
  PcKeyPress press;
  press.key = PlaceOf(code, key);
  press.shift = modifiers.shift;
  press.ctrl = modifiers.ctrl;
  press.alt = modifiers.alt;
  // The keypad types its digit with Num Lock on, moves the cursor without.
  press.keypadMoves = !types;
  // Ctrl with a letter gives its control code, whatever the layout types.
  press.letter = PlacedLetter(code);
  const KeyAction action = BiosKeyAction(press);
  if (action.kind != KeyAction::Kind::None) {
    return action;
  }
  // AltGr reads as Ctrl+Alt on some systems and still types its character;
  // so does Alt with a key the BIOS has no Alt code for.
  if (!types || (modifiers.ctrl && !modifiers.alt) || modifiers.meta) {
    return {};
  }
  if (const auto cp437 = UnicodeToCp437(character)) {
    return {KeyAction::Kind::Character, *cp437};
  }
  return {};
}

}  // namespace velokin
