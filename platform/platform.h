// Everything the intro needs of the old machine (BIOS, VGA, keyboard, console,
// DOS files, timer, FM tune player), behind one interface. The SDL host is the
// real machine; the scripted platform runs the same intro code over memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "glyphs/code_page.h"
#include "platform/display_window.h"

namespace velokin {

// Video modes of the BIOS mode set.
constexpr uint8_t GraphicsMode = 0x13;  // 320x200, 256 colours
constexpr uint8_t TextMode = 0x03;      // 80x25 colour text

// DAC ports: an index write selects a register, then every three data writes
// (red, green, blue) fill it and advance the index.
constexpr uint16_t DacIndexPort = 0x3C8;
constexpr uint16_t DacDataPort = 0x3C9;

// DOS error numbers a file operation can give.
constexpr int DosFileNotFound = 2;
constexpr int DosPathNotFound = 3;
constexpr int DosTooManyOpenFiles = 4;
constexpr int DosAccessDenied = 5;
constexpr int DosInvalidHandle = 6;
constexpr int DosSeekError = 25;
constexpr int DosReadFault = 30;

struct TimeOfDay {
  uint8_t hours;       // 0..23
  uint8_t minutes;     // 0..59
  uint8_t seconds;     // 0..59
  uint8_t hundredths;  // 0..99
};

using FileHandle = int32_t;

// The heap a host starts with: what a DOS machine with 640 KiB had left
// after DOS and the program, far more than the run needs (the Background,
// the tune and the picture decoder's buffer), so only a runaway request
// fails.
constexpr uint32_t HostHeapBytes = 400000;

// Thrown to end the program: the exit hooks have run by then, and main
// returns the code. Unwinding releases what the intro holds.
struct ProgramExit {
  int code;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Video -------------------------------------------------------------
  // BIOS mode set. GraphicsMode clears the whole 64 KiB window to 0 and shows
  // it; TextMode ends the graphics display, clears the console and homes the
  // cursor, with the standard text colours back.
  virtual void SetVideoMode(uint8_t mode) = 0;
  // The display window. Bytes written are shown from the next Idle on through
  // the current DAC colours; offsets 64,000 and up are never shown. Nothing
  // is clipped or checked.
  virtual Screen& VideoMemory() = 0;
  // Port output; the DAC ports are the only ones the intro writes.
  virtual void OutPort(uint16_t port, uint8_t value) = 0;

  // --- Timer -------------------------------------------------------------
  // The BIOS tick count, about 18.2 a second. A plain read: never blocks.
  virtual uint32_t TickCount() = 0;
  // Called by the main loop each time a read of TickCount found it unchanged.
  // The host shows what changed and sleeps until the next tick is due or an
  // event arrives; the scripted platform advances its clock by one tick.
  virtual void Idle() = 0;

  // --- Keyboard ----------------------------------------------------------
  // True when a character is waiting (or a Ctrl-Break is pending).
  virtual bool KeyPressed() = 0;
  // Takes one character as the BIOS gives it: an extended key is a 0 and, on
  // the next read, its scan code. Reading a pending Ctrl-Break does not
  // return: it ends the program with exit code 255 (see Terminate).
  virtual uint8_t ReadKey() = 0;

  // --- Console -----------------------------------------------------------
  // The text attribute in effect when the program started.
  virtual uint8_t StartupTextAttribute() = 0;
  // Writes code page 437 text at the cursor with the given attribute; "\r\n"
  // ends a line. False when the write failed.
  virtual bool WriteConsole(std::string_view cp437, uint8_t attribute) = 0;
  // The codes the console text from here on is written in, where a greeting
  // gives its own: a terminal writes each code's character (or its closest
  // plain letters), a text screen draws its glyph.
  virtual void SetConsoleCodePage(std::shared_ptr<const CodePage> page) = 0;

  // --- DOS ---------------------------------------------------------------
  virtual TimeOfDay GetTimeOfDay() = 0;
  // File operations return 0 or a DOS error number. Open is read-only.
  virtual int OpenFile(const std::string& name, FileHandle& handle) = 0;
  virtual int SeekFile(FileHandle handle, uint32_t position) = 0;
  virtual int FileSize(FileHandle handle, uint32_t& size) = 0;
  // Reads up to count bytes at the file position; bytesRead may be short.
  virtual int ReadFile(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead) = 0;
  virtual int CloseFile(FileHandle handle) = 0;

  // --- Heap --------------------------------------------------------------
  // The heap is accounted here so a limit can be scripted; the memory itself
  // comes from the C++ allocator. Blocks are at most 65,528 bytes, and a
  // host starts with HostHeapBytes free.
  virtual bool HeapReserve(uint32_t bytes) = 0;
  virtual void HeapRelease(uint32_t bytes) = 0;
  virtual uint32_t HeapMaxAvail() = 0;

  // --- Program end -------------------------------------------------------
  // Puts a hook at the head of the exit-hook chain; hooks run newest first.
  virtual void AddExitHook(std::function<void()> hook) = 0;
  // Ends the program: the implementation runs the exit-hook chain once and
  // writes report (if any) to the error stream; then ProgramExit{code} is
  // thrown for main to return.
  [[noreturn]] void Terminate(int code, std::string_view report) {
    EndProgram(code, report);
    throw ProgramExit{code};
  }

  // --- Tune player -------------------------------------------------------
  // Probes for the FM chip, takes over the timer and puts the player's exit
  // hook at the head of the chain. A second call does nothing.
  virtual void InstallTunePlayer() = 0;
  // Releases a loaded tune, reads size bytes from offset (0 = to the end, at
  // most 65,528), checks and starts it. 0 = playing, 1..7 = failures.
  virtual uint8_t LoadTuneFile(const std::string& name, int32_t offset, int32_t size) = 0;

 protected:
  // Runs the exit hooks and writes the report; Terminate does the rest.
  virtual void EndProgram(int code, std::string_view report) = 0;
};

}  // namespace velokin
