#include "platform/sdl/x11_answer.h"

#include <X11/Xlib.h>
#include <signal.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace velokin {

namespace {

struct Reply {
  std::mutex lock;
  std::condition_variable arrived;
  std::optional<bool> connected;
};

}  // namespace

X11Answer AskX11(const std::string& display, std::chrono::milliseconds deadline) {
  auto reply = std::make_shared<Reply>();
  // The signals stay with the main thread.
  sigset_t all;
  sigfillset(&all);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  std::thread([reply, display] {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection != nullptr) {
      XCloseDisplay(connection);
    }
    std::lock_guard<std::mutex> lock(reply->lock);
    reply->connected = connection != nullptr;
    reply->arrived.notify_one();
  }).detach();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  std::unique_lock<std::mutex> lock(reply->lock);
  if (!reply->arrived.wait_for(lock, deadline, [&] { return reply->connected.has_value(); })) {
    return X11Answer::Silent;
  }
  return *reply->connected ? X11Answer::Answers : X11Answer::Refuses;
}

}  // namespace velokin
