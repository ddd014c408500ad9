// The tune player: reads a tune through the platform's file and heap
// operations, checks it, and hands it to the FM chip, which plays it on its
// own clock; the main loop's TickCount is never touched. Its exit hook ends
// the music at whatever end the program takes.
#include "platform/tune/tune_player.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velokin {

namespace {

constexpr uint32_t MaxTuneBytes = 65528;  // the largest heap block
constexpr char TuneSignature[4] = {'R', 'A', 'D', ' '};
constexpr size_t VersionOffset = 16;
constexpr uint8_t TuneVersion = 0x10;

uint8_t Code(TuneResult result) { return static_cast<uint8_t>(result); }

}  // namespace

struct TunePlayer::Impl {
  Impl(Platform& p, std::unique_ptr<FmChip> c) : platform(p), chip(std::move(c)) {}

  // Stops what plays and gives the buffer back to the heap.
  void ReleaseTune() {
    if (playing) {
      chip->Stop();
      playing = false;
    }
    if (!buffer.empty()) {
      platform.HeapRelease(static_cast<uint32_t>(buffer.size()));
      buffer = std::vector<uint8_t>();
    }
  }

  // The chip's Stop also silences it, so nothing sounds once the tune has
  // stopped; the device closes last.
  void ExitHook() {
    ReleaseTune();
    if (chipAnswered) {
      chip->Close();
    }
    installed = false;
    chipAnswered = false;
  }

  // Reads size bytes from offset into the tune buffer, or says why not
  // (Playing standing for "no failure"). The file is closed on every path
  // once it was opened; on a failure the caller releases the buffer.
  TuneResult ReadTune(const std::string& name, int32_t offset, int32_t size) {
    FileHandle handle = 0;
    if (platform.OpenFile(name, handle) != 0) {
      return TuneResult::OpenFailed;
    }
    const TuneResult result = ReadOpenTune(handle, offset, size);
    const bool closed = platform.CloseFile(handle) == 0;
    return result == TuneResult::Playing && !closed ? TuneResult::BadSizeOrIo : result;
  }

  TuneResult ReadOpenTune(FileHandle handle, int32_t offset, int32_t size) {
    uint32_t fileSize = 0;
    if (platform.FileSize(handle, fileSize) != 0) {
      return TuneResult::BadSizeOrIo;
    }
    // A negative offset or size would address bytes before the file or a
    // buffer of no sensible size; both count as lying outside the file.
    if (offset < 0 || size < 0 || static_cast<uint32_t>(offset) > fileSize) {
      return TuneResult::BadSizeOrIo;
    }
    uint64_t bytes = static_cast<uint32_t>(size);
    if (size == 0) {
      bytes = std::min<uint64_t>(fileSize - static_cast<uint32_t>(offset), MaxTuneBytes);
    }
    if (bytes == 0 || static_cast<uint64_t>(offset) + bytes > fileSize) {
      return TuneResult::BadSizeOrIo;
    }
    // No heap block is larger than MaxTuneBytes, however much is free.
    if (bytes > MaxTuneBytes || platform.HeapMaxAvail() < bytes ||
        !platform.HeapReserve(static_cast<uint32_t>(bytes))) {
      return TuneResult::NoMemory;
    }
    buffer.assign(bytes, 0);
    uint32_t bytesRead = 0;
    if (platform.SeekFile(handle, static_cast<uint32_t>(offset)) != 0 ||
        platform.ReadFile(handle, buffer.data(), static_cast<uint32_t>(bytes), bytesRead) != 0 || bytesRead != bytes) {
      return TuneResult::BadSizeOrIo;
    }
    return TuneResult::Playing;
  }

  TuneResult CheckTune() const {
    if (buffer.size() < sizeof TuneSignature || std::memcmp(buffer.data(), TuneSignature, sizeof TuneSignature) != 0) {
      return TuneResult::BadSignature;
    }
    if (buffer.size() <= VersionOffset || buffer[VersionOffset] != TuneVersion) {
      return TuneResult::BadVersion;
    }
    return TuneResult::Playing;
  }

  TuneResult Load(const std::string& name, int32_t offset, int32_t size) {
    if (!installed) {
      return TuneResult::NotInstalled;
    }
    ReleaseTune();
    TuneResult result = ReadTune(name, offset, size);
    if (result == TuneResult::Playing) {
      result = CheckTune();
    }
    if (result != TuneResult::Playing) {
      ReleaseTune();
      return result;
    }
    // Without a chip the tune stays read, as it would have been for a chip
    // that answered; the exit hook gives the buffer back.
    if (!chipAnswered) {
      return TuneResult::NoChip;
    }
    // The replay validates the whole module; one it refuses is not a tune we
    // can play, the same verdict as a wrong signature.
    if (!chip->Start(buffer.data(), buffer.size())) {
      ReleaseTune();
      return TuneResult::BadSignature;
    }
    playing = true;
    return TuneResult::Playing;
  }

  Platform& platform;
  std::unique_ptr<FmChip> chip;
  bool installed = false;
  bool chipAnswered = false;
  bool playing = false;
  std::vector<uint8_t> buffer;  // the tune as read; its size is what the heap lent
};

TunePlayer::TunePlayer(Platform& platform, std::unique_ptr<FmChip> chip)
    : impl_(std::make_shared<Impl>(platform, std::move(chip))) {}

TunePlayer::~TunePlayer() = default;

void TunePlayer::Install() {
  if (impl_->installed) {
    return;
  }
  impl_->installed = true;
  impl_->chipAnswered = impl_->chip->Probe();
  // The hook may outlive the player on a platform that never ends the
  // program; it then has nothing left to stop.
  std::weak_ptr<Impl> weak = impl_;
  impl_->platform.AddExitHook([weak] {
    if (std::shared_ptr<Impl> impl = weak.lock()) {
      impl->ExitHook();
    }
  });
}

uint8_t TunePlayer::LoadTuneFile(const std::string& name, int32_t offset, int32_t size) {
  return Code(impl_->Load(name, offset, size));
}

}  // namespace velokin
