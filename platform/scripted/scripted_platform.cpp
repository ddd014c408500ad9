/*
 * Plays the machine from memory: the script setters fill queues, files and limits, and the
 * overrides draw on them, many logging the call as they go. Time is tick_, which moves only
 * through Idle and SetTickCount; keys and Ctrl-Break are judged against it at the moment they are
 * asked for. OpenFile hands out a handle that Find turns back into a file and position for the
 * seek, size, read and close calls. Ending goes through Terminate, which calls EndProgram here and
 * then throws.
 */
#include "platform/scripted/scripted_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/run_error.h"
#include "platform/tune/tune_player.h"

namespace velokin {

// Constructor and destructor are defined here because the header only forward-declares TunePlayer,
// and unique_ptr needs the complete type to delete it.
ScriptedPlatform::ScriptedPlatform() = default;

ScriptedPlatform::~ScriptedPlatform() = default;

void ScriptedPlatform::UseTunePlayer(std::unique_ptr<FmChip> chip) {
  tunePlayer_ = std::make_unique<TunePlayer>(*this, std::move(chip));
}

void ScriptedPlatform::ScriptKeys(uint32_t tick, std::vector<uint8_t> characters) {
  PendingKeys keys{tick, std::move(characters)};
  // upper_bound puts a new batch after those with the same tick, so equal ticks keep script order:
  // ticks 0, 5, 9 plus another 5 gives 0, 5, 5, 9.
  auto at = std::upper_bound(pendingKeys_.begin(), pendingKeys_.end(), tick,
                             [](uint32_t t, const PendingKeys& p) { return t < p.tick; });
  pendingKeys_.insert(at, std::move(keys));
}

void ScriptedPlatform::AddFile(const std::string& name, std::vector<uint8_t> bytes, FileFaults faults) {
  files_[name] = ScriptedFile{std::move(bytes), faults};
}

void ScriptedPlatform::SetVideoMode(uint8_t mode) {
  modeSets.push_back(mode);
  events.push_back("mode " + std::to_string(mode));
  if (mode == GraphicsMode) {
    screen_.fill(0);
  }
}

void ScriptedPlatform::OutPort(uint16_t port, uint8_t value) {
  portWrites.push_back({port, value});
  dac_.WritePort(port, value);
}

void ScriptedPlatform::Idle() {
  ++idleCalls;
  ++tick_;
  if (onIdle) {
    onIdle(*this);
  }
}

void ScriptedPlatform::ReleaseDueKeys() {
  while (!pendingKeys_.empty() && pendingKeys_.front().tick <= tick_) {
    for (uint8_t c : pendingKeys_.front().characters) {
      keyBuffer_.push_back(c);
    }
    pendingKeys_.pop_front();
  }
}

bool ScriptedPlatform::KeyPressed() {
  ReleaseDueKeys();
  return !keyBuffer_.empty() || tick_ >= breakTick_;
}

uint8_t ScriptedPlatform::ReadKey() {
  ReleaseDueKeys();
  // A due break wins over buffered characters, which stay unread; Terminate throws, so nothing
  // below runs.
  if (tick_ >= breakTick_) {
    Terminate(CtrlBreakExitCode, {});
  }
  if (keyBuffer_.empty()) {
    return 0;
  }
  const uint8_t c = keyBuffer_.front();
  keyBuffer_.pop_front();
  return c;
}

bool ScriptedPlatform::WriteConsole(std::string_view cp437, uint8_t attribute) {
  if (consoleFails_) {
    return false;
  }
  consoleWrites.push_back({std::string(cp437), attribute});
  return true;
}

int ScriptedPlatform::OpenFile(const std::string& name, FileHandle& handle) {
  events.push_back("open " + name);
  auto it = files_.find(name);
  if (it == files_.end()) {
    return DosFileNotFound;
  }
  if (it->second.faults.open != 0) {
    return it->second.faults.open;
  }
  handle = nextHandle_++;
  open_[handle] = OpenFileState{&it->second, 0};
  ++openFiles;
  return 0;
}

ScriptedPlatform::OpenFileState* ScriptedPlatform::Find(FileHandle handle) {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : &it->second;
}

int ScriptedPlatform::SeekFile(FileHandle handle, uint32_t position) {
  OpenFileState* state = Find(handle);
  if (state == nullptr) {
    return DosInvalidHandle;
  }
  if (state->file->faults.seek != 0) {
    return state->file->faults.seek;
  }
  state->position = position;
  return 0;
}

int ScriptedPlatform::FileSize(FileHandle handle, uint32_t& size) {
  OpenFileState* state = Find(handle);
  if (state == nullptr) {
    return DosInvalidHandle;
  }
  if (state->file->faults.size != 0) {
    return state->file->faults.size;
  }
  size = static_cast<uint32_t>(state->file->bytes.size());
  return 0;
}

int ScriptedPlatform::ReadFile(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  OpenFileState* state = Find(handle);
  if (state == nullptr) {
    return DosInvalidHandle;
  }
  const ScriptedFile& file = *state->file;
  if (file.faults.read != 0) {
    return file.faults.read;
  }
  const auto size = static_cast<uint32_t>(file.bytes.size());
  // The comparison keeps a position past the end from wrapping the unsigned subtraction. With 10
  // bytes, position 8 and count 4, 2 are available, so bytesRead is 2 and the call still returns
  // 0.
  const uint32_t available = state->position < size ? size - state->position : 0;
  bytesRead = std::min({count, available, file.faults.readLimit});
  if (bytesRead > 0) {
    std::memcpy(buffer, file.bytes.data() + state->position, bytesRead);
  }
  state->position += bytesRead;
  return 0;
}

int ScriptedPlatform::CloseFile(FileHandle handle) {
  OpenFileState* state = Find(handle);
  if (state == nullptr) {
    return DosInvalidHandle;
  }
  // Copied first, because state points into the entry that erase destroys. The handle is gone even
  // when a fault is returned.
  const int fault = state->file->faults.close;
  open_.erase(handle);
  --openFiles;
  return fault;
}

bool ScriptedPlatform::HeapReserve(uint32_t bytes) {
  events.push_back("reserve " + std::to_string(bytes));
  // Counted before the size test, so refused calls also advance the index; the default -1 matches
  // none.
  const bool scriptedFailure = reserveCalls_++ == failReserveAt_;
  if (scriptedFailure || bytes > heapFree_) {
    return false;
  }
  heapFree_ -= bytes;
  return true;
}

void ScriptedPlatform::HeapRelease(uint32_t bytes) {
  events.push_back("release " + std::to_string(bytes));
  heapFree_ += bytes;
}

void ScriptedPlatform::InstallTunePlayer() {
  events.push_back("install");
  ++installCalls;
  if (tunePlayer_) {
    tunePlayer_->Install();
  }
}

void ScriptedPlatform::EndProgram(int code, std::string_view report) {
  events.push_back("end " + std::to_string(code));
  exitCodes.push_back(code);
  // Hooks run after the end is logged, so events they cause follow it, and before the report is
  // added.
  exitHooks_.RunAll();
  errorReport += report;
}

uint8_t ScriptedPlatform::LoadTuneFile(const std::string& name, int32_t offset, int32_t size) {
  events.push_back("load " + name);
  tuneCalls.push_back({name, offset, size});
  return tunePlayer_ ? tunePlayer_->LoadTuneFile(name, offset, size) : tuneResult_;
}

}  // namespace velokin
