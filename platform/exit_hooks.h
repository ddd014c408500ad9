// The exit-hook chain: hooks put at its head run first, each exactly once,
// at whatever end the program takes.
#pragma once

#include <functional>
#include <vector>

namespace velokin {

class ExitHookChain {
 public:
  void Push(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

  // Runs every hook, newest first. A hook that ends the program again (or
  // re-enters) finds the chain already emptied, so nothing runs twice.
  void RunAll() {
    while (!hooks_.empty()) {
      std::function<void()> hook = std::move(hooks_.back());
      hooks_.pop_back();
      hook();
    }
  }


 private:
  std::vector<std::function<void()>> hooks_;
};

}  // namespace velokin
