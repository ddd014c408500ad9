/*
 * Runs the blocking XOpenDisplay on a detached thread, so that the caller can stop waiting for it.
 * Both sides share a Reply, which lives until the last of them lets go. Its lock settles who
 * closes the connection: the destructor if it has arrived, or the thread if the question was
 * abandoned first.
 */
#include "platform/sdl/x11_answer.h"

#include <X11/Xlib.h>
#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace velokin {

struct X11Question::Reply {
  std::mutex lock;
  std::condition_variable arrived;
  std::optional<bool> connected;
  Display* connection = nullptr;  // closed by whoever is last: the question or a late thread
  bool abandoned = false;
};

X11Question::~X11Question() {
  if (!reply_) {
    return;
  }
  std::lock_guard<std::mutex> lock(reply_->lock);
  if (reply_->connection != nullptr) {
    XCloseDisplay(reply_->connection);
    reply_->connection = nullptr;
  }
  reply_->abandoned = true;
}

X11Answer X11Question::Ask(const std::string& display, std::chrono::milliseconds deadline) {
  reply_ = std::make_shared<Reply>();
  // The signals stay with the main thread.
  sigset_t all;
  sigfillset(&all);
  sigset_t previous;
  // A new thread inherits its creator's signal mask, so the block must be in place before the
  // start and is undone after it.
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  std::thread([reply = reply_, display] {
    Display* connection = XOpenDisplay(display.c_str());
    std::lock_guard<std::mutex> lock(reply->lock);
    if (reply->abandoned && connection != nullptr) {
      XCloseDisplay(connection);
      connection = nullptr;
    }
    reply->connected = connection != nullptr;
    reply->connection = connection;
    reply->arrived.notify_one();
  }).detach();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  std::unique_lock<std::mutex> lock(reply_->lock);
  // The predicate also catches a reply that came before the wait began.
  if (!reply_->arrived.wait_for(lock, deadline, [&] { return reply_->connected.has_value(); })) {
    return X11Answer::Silent;
  }
  return *reply_->connected ? X11Answer::Answers : X11Answer::Refuses;
}

}  // namespace velokin
