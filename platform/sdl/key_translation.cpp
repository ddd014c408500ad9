/*
 * Turns one SDL key-down event into the action the BIOS key service gives for it. The scan code is
 * looked up in a fixed table to find the key's place, the modifier bits become separate flags, and
 * a letter key code adds the layout's letter. The filled press then goes to BiosKeyAction, whose
 * answer is returned unchanged. Nothing is kept between calls, so the result rests on the three
 * arguments alone.
 */
#include "platform/sdl/key_translation.h"

#include "platform/services/bios_keys.h"

namespace velokin {

namespace {

// One row of the lookup table. Each scan code stands in a single row, so the order of rows has no
// effect on the result; a second row for the same code would never be reached.
struct PlacedKey {
  SDL_Scancode scancode;
  PcKey key;
};

// SDL's scan codes name the place of a key, as the BIOS's do.
// clang-format off
constexpr PlacedKey PlacedKeys[] = {
    {SDL_SCANCODE_A, PcKey::A},                  {SDL_SCANCODE_B, PcKey::B},
    {SDL_SCANCODE_C, PcKey::C},                  {SDL_SCANCODE_D, PcKey::D},
    {SDL_SCANCODE_E, PcKey::E},                  {SDL_SCANCODE_F, PcKey::F},
    {SDL_SCANCODE_G, PcKey::G},                  {SDL_SCANCODE_H, PcKey::H},
    {SDL_SCANCODE_I, PcKey::I},                  {SDL_SCANCODE_J, PcKey::J},
    {SDL_SCANCODE_K, PcKey::K},                  {SDL_SCANCODE_L, PcKey::L},
    {SDL_SCANCODE_M, PcKey::M},                  {SDL_SCANCODE_N, PcKey::N},
    {SDL_SCANCODE_O, PcKey::O},                  {SDL_SCANCODE_P, PcKey::P},
    {SDL_SCANCODE_Q, PcKey::Q},                  {SDL_SCANCODE_R, PcKey::R},
    {SDL_SCANCODE_S, PcKey::S},                  {SDL_SCANCODE_T, PcKey::T},
    {SDL_SCANCODE_U, PcKey::U},                  {SDL_SCANCODE_V, PcKey::V},
    {SDL_SCANCODE_W, PcKey::W},                  {SDL_SCANCODE_X, PcKey::X},
    {SDL_SCANCODE_Y, PcKey::Y},                  {SDL_SCANCODE_Z, PcKey::Z},
    {SDL_SCANCODE_1, PcKey::Digit1},             {SDL_SCANCODE_2, PcKey::Digit2},
    {SDL_SCANCODE_3, PcKey::Digit3},             {SDL_SCANCODE_4, PcKey::Digit4},
    {SDL_SCANCODE_5, PcKey::Digit5},             {SDL_SCANCODE_6, PcKey::Digit6},
    {SDL_SCANCODE_7, PcKey::Digit7},             {SDL_SCANCODE_8, PcKey::Digit8},
    {SDL_SCANCODE_9, PcKey::Digit9},             {SDL_SCANCODE_0, PcKey::Digit0},
    {SDL_SCANCODE_MINUS, PcKey::Minus},          {SDL_SCANCODE_EQUALS, PcKey::Equals},
    {SDL_SCANCODE_ESCAPE, PcKey::Escape},        {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},  {SDL_SCANCODE_TAB, PcKey::Tab},
    {SDL_SCANCODE_F1, PcKey::F1},                {SDL_SCANCODE_F2, PcKey::F2},
    {SDL_SCANCODE_F3, PcKey::F3},                {SDL_SCANCODE_F4, PcKey::F4},
    {SDL_SCANCODE_F5, PcKey::F5},                {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},                {SDL_SCANCODE_F8, PcKey::F8},
    {SDL_SCANCODE_F9, PcKey::F9},                {SDL_SCANCODE_F10, PcKey::F10},
    {SDL_SCANCODE_F11, PcKey::F11},              {SDL_SCANCODE_F12, PcKey::F12},
    {SDL_SCANCODE_HOME, PcKey::Home},            {SDL_SCANCODE_UP, PcKey::Up},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp},        {SDL_SCANCODE_LEFT, PcKey::Left},
    {SDL_SCANCODE_RIGHT, PcKey::Right},          {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_DOWN, PcKey::Down},            {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_INSERT, PcKey::Insert},        {SDL_SCANCODE_DELETE, PcKey::Delete},
    {SDL_SCANCODE_KP_7, PcKey::Pad7},            {SDL_SCANCODE_KP_8, PcKey::Pad8},
    {SDL_SCANCODE_KP_9, PcKey::Pad9},            {SDL_SCANCODE_KP_4, PcKey::Pad4},
    {SDL_SCANCODE_KP_6, PcKey::Pad6},            {SDL_SCANCODE_KP_1, PcKey::Pad1},
    {SDL_SCANCODE_KP_2, PcKey::Pad2},            {SDL_SCANCODE_KP_3, PcKey::Pad3},
    {SDL_SCANCODE_KP_0, PcKey::Pad0},            {SDL_SCANCODE_KP_PERIOD, PcKey::PadPeriod},
    {SDL_SCANCODE_KP_ENTER, PcKey::PadEnter},    {SDL_SCANCODE_PAUSE, PcKey::Pause},
};
// clang-format on

PcKey PlaceOf(SDL_Scancode scancode, SDL_Keycode key) {
  // A scan code in the table wins over the key code. One without a row, such as the space bar's,
  // falls out of the loop and gives None unless its key code is Pause.
  for (const PlacedKey& entry : PlacedKeys) {
    if (entry.scancode == scancode) {
      return entry.key;
    }
  }
  // A Pause key known only by its key code is the Pause key too.
  return key == SDLK_PAUSE ? PcKey::Pause : PcKey::None;
}

}  // namespace

// A place of None does not end the translation: an event with an unknown scan code but key code
// SDLK_c still passes on the letter 'c'.
KeyAction TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) {
  PcKeyPress press;
  press.key = PlaceOf(scancode, key);
  // Each mask covers the left and the right key, so either one sets the flag.
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  press.ctrl = (modifiers & KMOD_CTRL) != 0;
  press.alt = (modifiers & KMOD_ALT) != 0;
  // Num Lock off means the keypad moves. Shift is not mixed in here but travels in its own flag.
  press.keypadMoves = (modifiers & KMOD_NUM) == 0;
  // Ctrl goes by the letter the layout puts on the key, Alt by its place.
  if (key >= SDLK_a && key <= SDLK_z) {
    // SDLK_a to SDLK_z are consecutive, so SDLK_c gives 'a' + 2 = 'c', in lower case even with
    // Shift held. On a French layout the key placed at Q yields PcKey::Q with the letter 'a'.
    press.letter = static_cast<char>('a' + (key - SDLK_a));
  }
  return BiosKeyAction(press);
}

}  // namespace velokin
