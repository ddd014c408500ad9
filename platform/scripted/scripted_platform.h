// The scripted machine: the whole platform over memory, the engine of the
// tests, the headless replay, the recorder and the screenshot and icon tools.
// Its clock advances one tick per Idle and never touches real time; every
// mode set, port write, console write and tune call is logged.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dac_state.h"
#include "platform/exit_hooks.h"
#include "platform/platform.h"

namespace velokin {

class FmChip;
class TunePlayer;

class ScriptedPlatform : public Platform {
 public:
  struct PortWrite {
    uint16_t port;
    uint8_t value;
  };
  struct ConsoleWrite {
    std::string text;
    uint8_t attribute;
  };
  struct TuneCall {
    std::string name;
    int32_t offset;
    int32_t size;
  };
  // Faults a scripted file can show at each operation.
  struct FileFaults {
    int open = 0;
    int seek = 0;
    int size = 0;
    int read = 0;
    int close = 0;
    uint32_t readLimit = UINT32_MAX;  // a read returns at most this many bytes
  };

  ScriptedPlatform();
  ~ScriptedPlatform() override;

  // --- Script --------------------------------------------------------------
  void SetTickCount(uint32_t tick) { tick_ = tick; }
  // Characters (raw, as the BIOS would give them) that become readable once
  // TickCount has reached tick.
  void ScriptKeys(uint32_t tick, std::vector<uint8_t> characters);
  void PushKeys(std::vector<uint8_t> characters) { ScriptKeys(0, std::move(characters)); }
  void ScriptCtrlBreak(uint32_t tick) { breakTick_ = tick; }
  void SetTimeOfDay(TimeOfDay time) { timeOfDay_ = time; }
  void SetStartupTextAttribute(uint8_t attribute) { startupAttribute_ = attribute; }
  void AddFile(const std::string& name, std::vector<uint8_t> bytes) { AddFile(name, std::move(bytes), FileFaults()); }
  void AddFile(const std::string& name, std::vector<uint8_t> bytes, FileFaults faults);
  void SetHeapLimit(uint32_t bytes) { heapFree_ = bytes; }
  // The n-th reservation (counting from 0) fails, whatever is free.
  void FailHeapReserve(int n) { failReserveAt_ = n; }
  void SetTuneResult(uint8_t result) { tuneResult_ = result; }
  // From now on InstallTunePlayer and LoadTuneFile run the real tune player
  // over these files and this heap, with chip as its FM chip; without it they
  // only log and LoadTuneFile gives the scripted result.
  void UseTunePlayer(std::unique_ptr<FmChip> chip);
  void SetConsoleFails(bool fails) { consoleFails_ = fails; }
  // Runs at every Idle, after the clock has advanced.
  std::function<void(ScriptedPlatform&)> onIdle;

  // --- Log -----------------------------------------------------------------
  std::vector<uint8_t> modeSets;
  std::vector<PortWrite> portWrites;
  std::vector<ConsoleWrite> consoleWrites;
  std::shared_ptr<const CodePage> consolePage;  // the last one set; none: code page 437
  std::vector<TuneCall> tuneCalls;
  std::string errorReport;
  std::vector<int> exitCodes;  // one per end, in order
  // The calls whose order matters, as short words: "mode 19", "open NAME",
  // "reserve N", "release N", "install", "load NAME", "end CODE".
  std::vector<std::string> events;
  int installCalls = 0;
  uint64_t idleCalls = 0;
  int openFiles = 0;
  const DacState& Dac() const { return dac_; }
  uint32_t HeapFree() const { return heapFree_; }

  // --- Platform ------------------------------------------------------------
  void SetVideoMode(uint8_t mode) override;
  Screen& VideoMemory() override { return screen_; }
  void OutPort(uint16_t port, uint8_t value) override;
  uint32_t TickCount() override { return tick_; }
  void Idle() override;
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  uint8_t StartupTextAttribute() override { return startupAttribute_; }
  bool WriteConsole(std::string_view cp437, uint8_t attribute) override;
  void SetConsoleCodePage(std::shared_ptr<const CodePage> page) override { consolePage = std::move(page); }
  TimeOfDay GetTimeOfDay() override { return timeOfDay_; }
  int OpenFile(const std::string& name, FileHandle& handle) override;
  int SeekFile(FileHandle handle, uint32_t position) override;
  int FileSize(FileHandle handle, uint32_t& size) override;
  int ReadFile(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead) override;
  int CloseFile(FileHandle handle) override;
  bool HeapReserve(uint32_t bytes) override;
  void HeapRelease(uint32_t bytes) override;
  uint32_t HeapMaxAvail() override { return heapFree_; }
  void AddExitHook(std::function<void()> hook) override { exitHooks_.Push(std::move(hook)); }
  void InstallTunePlayer() override;
  uint8_t LoadTuneFile(const std::string& name, int32_t offset, int32_t size) override;

 protected:
  void EndProgram(int code, std::string_view report) override;

 private:
  struct ScriptedFile {
    std::vector<uint8_t> bytes;
    FileFaults faults;
  };
  struct OpenFileState {
    const ScriptedFile* file;
    uint32_t position;
  };
  struct PendingKeys {
    uint32_t tick;
    std::vector<uint8_t> characters;
  };
  void ReleaseDueKeys();
  OpenFileState* Find(FileHandle handle);

  Screen screen_{};
  DacState dac_;
  uint32_t tick_ = 0;
  std::deque<PendingKeys> pendingKeys_;
  std::deque<uint8_t> keyBuffer_;
  uint32_t breakTick_ = UINT32_MAX;
  TimeOfDay timeOfDay_{12, 0, 0, 0};
  uint8_t startupAttribute_ = 0x07;
  std::map<std::string, ScriptedFile> files_;
  std::map<FileHandle, OpenFileState> open_;
  FileHandle nextHandle_ = 5;
  uint32_t heapFree_ = HostHeapBytes;
  uint8_t tuneResult_ = 1;
  int failReserveAt_ = -1;
  int reserveCalls_ = 0;
  bool consoleFails_ = false;
  ExitHookChain exitHooks_;
  std::unique_ptr<TunePlayer> tunePlayer_;
};

}  // namespace velokin
