/*
 * Turns the raw bytes of a terminal read into BIOS keystrokes. Read walks the bytes from the
 * front: what follows an Esc is decoded to a PC key with its modifiers and passed through
 * BiosKeyAction, while plain ASCII and UTF-8 text become character actions. The only state kept
 * between calls is the unfinished UTF-8 character in pending_, so chunks must be passed in the
 * order they were read.
 */
#include "platform/terminal/terminal_keys.h"

#include <algorithm>
#include <cstdint>

#include "codec/cp437.h"
#include "platform/services/bios_keys.h"

namespace velokin {

namespace {

constexpr char Esc = '\x1b';
constexpr uint8_t EnterCharacter = 13;
constexpr uint8_t BackspaceCharacter = 8;
constexpr char TerminalBackspace = '\x7f';

KeyAction Character(uint8_t code) { return KeyAction{KeyAction::Kind::Character, code}; }

// xterm's modifier parameter: 1 + Shift (1) + Alt (2) + Ctrl (4).
PcKeyPress WithModifiers(PcKey key, int modifiers) {
  PcKeyPress press;
  press.key = key;
  // An absent parameter arrives as 0 and means no modifiers, as 1 does. 6 gives 5 = 1 + 4, Shift
  // with Ctrl.
  if (modifiers > 1) {
    press.shift = ((modifiers - 1) & 1) != 0;
    press.alt = ((modifiers - 1) & 2) != 0;
    press.ctrl = ((modifiers - 1) & 4) != 0;
  }
  return press;
}

// The key of "ESC [ ... final" or "ESC O final".
PcKey SequenceKey(char final, int number) {
  switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    // Only '~' leaves the choice to the number: ESC [ 5 ~ is PageUp. The letters above ignore it.
    case '~': break;
    default: return PcKey::None;
  }
  switch (number) {
    case 1:
    case 7: return PcKey::Home;
    case 2: return PcKey::Insert;
    case 3: return PcKey::Delete;
    case 4:
    case 8: return PcKey::End;
    case 5: return PcKey::PageUp;
    case 6: return PcKey::PageDown;
    case 11: return PcKey::F1;
    case 12: return PcKey::F2;
    case 13: return PcKey::F3;
    case 14: return PcKey::F4;
    case 15: return PcKey::F5;
    case 17: return PcKey::F6;
    case 18: return PcKey::F7;
    case 19: return PcKey::F8;
    case 20: return PcKey::F9;
    case 21: return PcKey::F10;
    case 23: return PcKey::F11;
    case 24: return PcKey::F12;
    default: return PcKey::None;
  }
}

// A letter or digit with Alt, as Esc and the character.
PcKeyPress AltWith(char c) {
  PcKeyPress press;
  press.alt = true;
  if (c >= 'a' && c <= 'z') {
    // Needs PcKey's letters to be consecutive from A, as the digits below must be from Digit1.
    press.key = static_cast<PcKey>(static_cast<int>(PcKey::A) + (c - 'a'));
    press.letter = c;
  } else if (c >= 'A' && c <= 'Z') {
    press.key = static_cast<PcKey>(static_cast<int>(PcKey::A) + (c - 'A'));
    press.letter = static_cast<char>(c - 'A' + 'a');
  } else if (c >= '1' && c <= '9') {
    press.key = static_cast<PcKey>(static_cast<int>(PcKey::Digit1) + (c - '1'));
  } else if (c == '0') {
    press.key = PcKey::Digit0;
  }
  return press;
}

// Bytes of the UTF-8 character that starts with lead; 1 for any other byte.
size_t Utf8Length(uint8_t lead) {
  // Continuation bytes and leads that UTF-8 never uses (0xC0, 0xC1, 0xF5 and up) count as 1, so
  // Read steps over them instead of waiting for more bytes.
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 4;
  }
  if (lead >= 0xE0) {
    return lead <= 0xEF ? 3 : 1;
  }
  if (lead >= 0xC2) {
    return 2;
  }
  return 1;
}

}  // namespace

std::vector<KeyAction> TerminalKeys::Read(std::string_view chunk) {
  // The kept start goes in front of the new bytes; it is saved again below if the character is
  // still incomplete.
  const std::string bytes = pending_ + std::string(chunk);
  pending_.clear();
  std::vector<KeyAction> keys;
  size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == Esc) {
      if (i + 1 == bytes.size()) {
        keys.push_back(Character(27));
        ++i;
        continue;
      }
      const char next = bytes[i + 1];
      if (next == '[' || next == 'O') {
        // Parameters (digits and ';') up to the final byte.
        size_t end = i + 2;
        int number = 0;
        int modifiers = 0;
        int field = 0;
        // ESC [ 1 ; 5 C gives number 1 and modifiers 5, Ctrl with Right. The cap of 1000 keeps a
        // long run of digits from overflowing the int; fields after the second are skipped.
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
          if (bytes[end] == ';') {
            ++field;
          } else if (field == 0) {
            number = std::min(number * 10 + (bytes[end] - '0'), 1000);
          } else if (field == 1) {
            modifiers = std::min(modifiers * 10 + (bytes[end] - '0'), 1000);
          }
          ++end;
        }
        if (end == bytes.size()) {
          break;  // a sequence cut short by the read: nothing a person typed
        }
        // The first byte that is neither a digit nor ';' is taken as the final one and consumed,
        // even when it names no known key.
        keys.push_back(BiosKeyAction(WithModifiers(SequenceKey(bytes[end], number), modifiers)));
        i = end + 1;
        continue;
      }
      const PcKeyPress alt = AltWith(next);
      if (alt.key != PcKey::None) {
        keys.push_back(BiosKeyAction(alt));
        i += 2;
        continue;
      }
      // Only the Esc is consumed, so the byte after it is read on its own in the next turn: Esc
      // Esc gives two Esc keys.
      keys.push_back(Character(27));
      ++i;
      continue;
    }
    const uint8_t lead = static_cast<uint8_t>(c);
    if (lead < 0x80) {
      if (lead == 0) {
        // Ctrl+Space: the BIOS's 0 with scan code 0 would read as a break.
      } else if (c == '\r' || c == '\n') {
        keys.push_back(Character(EnterCharacter));
      } else if (c == TerminalBackspace) {
        keys.push_back(Character(BackspaceCharacter));
      } else {
        keys.push_back(Character(lead));
      }
      ++i;
      continue;
    }
    const size_t length = Utf8Length(lead);
    // E2 96 at the end of a read needs a third byte, so both wait in pending_ for the next call.
    if (i + length > bytes.size()) {
      pending_ = bytes.substr(i);
      break;
    }
    for (const char typed : TranslateText(std::string_view(bytes).substr(i, length))) {
      keys.push_back(Character(static_cast<uint8_t>(typed)));
    }
    i += length;
  }
  return keys;
}

}  // namespace velokin
