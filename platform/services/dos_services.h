// The DOS side that every real host gives the same way: read-only files over
// POSIX descriptors, the heap count, the exit-hook chain and the tune player.
// A host says how a name finds its file and which FM chip plays the tune.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/services/heap_account.h"
#include "platform/services/posix_files.h"
#include "platform/exit_hooks.h"
#include "platform/platform.h"
#include "platform/tune/tune_player.h"

namespace velokin {

class DosServices : public Platform {
 public:
  int SeekFile(FileHandle handle, uint32_t position) override { return files_.Seek(handle, position); }
  int FileSize(FileHandle handle, uint32_t& size) override { return files_.Size(handle, size); }
  int ReadFile(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead) override {
    return files_.Read(handle, buffer, count, bytesRead);
  }
  int CloseFile(FileHandle handle) override { return files_.Close(handle); }

  bool HeapReserve(uint32_t bytes) override { return heap_.Reserve(bytes); }
  void HeapRelease(uint32_t bytes) override { heap_.Release(bytes); }
  uint32_t HeapMaxAvail() override { return heap_.MaxAvail(); }

  void AddExitHook(std::function<void()> hook) override { exitHooks_.Push(std::move(hook)); }

  void InstallTunePlayer() override { tune_->Install(); }
  uint8_t LoadTuneFile(const std::string& name, int32_t offset, int32_t size) override {
    return tune_->LoadTuneFile(name, offset, size);
  }

 protected:
  // The player reads its tune through this platform, so the host makes it
  // once the platform is whole.
  void UseTunePlayer(std::unique_ptr<TunePlayer> tune) { tune_ = std::move(tune); }
  // A host whose chip must close before the host's own shutdown ends it early.
  void EndTunePlayer() { tune_.reset(); }

  PosixFiles& Files() { return files_; }
  void RunExitHooks() { exitHooks_.RunAll(); }

 private:
  PosixFiles files_;
  HeapAccount heap_;
  ExitHookChain exitHooks_;
  std::unique_ptr<TunePlayer> tune_;
};

}  // namespace velokin
