// The exit-hook chain: hooks put at its head run first, each exactly once,
// at whatever end the program takes. A second thread may end the program
// while the first is held inside a hook: each takes the next hook under the
// lock and runs it outside, so neither waits for the other's hook.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace velokin {

class ExitHookChain {
 public:
  void Push(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(lock_);
    hooks_.push_back(std::move(hook));
  }

  // Runs every hook, newest first. A hook that ends the program again (or
  // re-enters) finds the chain already emptied, so nothing runs twice.
  void RunAll() {
    while (std::function<void()> hook = Next()) {
      hook();
    }
  }

 private:
  std::function<void()> Next() {
    std::lock_guard<std::mutex> lock(lock_);
    if (hooks_.empty()) {
      return {};
    }
    std::function<void()> hook = std::move(hooks_.back());
    hooks_.pop_back();
    return hook;
  }

  std::mutex lock_;
  std::vector<std::function<void()>> hooks_;
};

}  // namespace velokin
