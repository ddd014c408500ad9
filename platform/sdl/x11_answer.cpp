/*
 * Tries a connection to the X server on a helper thread, so that a server that never replies holds
 * up that thread and not the caller. Thread and question share one Reply through a shared_ptr,
 * which keeps it alive for a thread that finishes after the question is gone. Whichever of them
 * takes its lock last closes the connection.
 */
#include "platform/sdl/x11_answer.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "codec/outside_text.h"
#include "platform/desktop/error_capture.h"
#include "platform/desktop/helper_thread.h"

namespace velokin {

struct X11Question::Reply {
  std::mutex lock;
  std::condition_variable arrived;
  // Empty until XOpenDisplay has returned, then true or false; the wait in Ask ends once it is
  // set.
  std::optional<bool> connected;
  Display* connection = nullptr;  // closed by whoever is last: the question or a late thread
  bool abandoned = false;
};

namespace {

// Longer than other outside text: a server's reason says what to mend.
constexpr size_t RefusalLength = 200;

// Xlib's lines, one after the other, as one quoted line.
std::string OneLine(const std::string& printed) {
  std::string joined;
  size_t at = 0;
  while (at < printed.size()) {
    // A last line without a newline makes find give npos; min turns that into the end of the text.
    const size_t end = std::min(printed.find('\n', at), printed.size());
    const std::string line = printed.substr(at, end - at);
    if (line.find_first_not_of(" \t\r") != std::string::npos) {
      joined += (joined.empty() ? "" : "; ") + line.substr(0, line.find_last_not_of(" \t\r") + 1);
    }
    at = end + 1;
  }
  return joined.empty() ? "" : OutsideText(joined, RefusalLength);
}

}  // namespace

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
  ErrorCapture capture;  // Xlib prints a refusal's reason itself
  const bool started = StartHelperThread(
      [reply = reply_, display] {
        // Called without the lock: wait_for must take the lock back to return at its deadline, and
        // would hang along with a stuck XOpenDisplay.
        Display* connection = XOpenDisplay(display.c_str());
        std::lock_guard<std::mutex> lock(reply->lock);
        if (reply->abandoned && connection != nullptr) {
          XCloseDisplay(connection);
          connection = nullptr;
        }
        reply->connected = connection != nullptr;
        reply->connection = connection;
        reply->arrived.notify_one();
      },
      failure_);
  if (!started) {
    return X11Answer::Unasked;
  }
  std::unique_lock<std::mutex> lock(reply_->lock);
  if (!reply_->arrived.wait_for(lock, deadline, [&] { return reply_->connected.has_value(); })) {
    return X11Answer::Silent;
  }
  refusal_ = OneLine(capture.Take());
  return *reply_->connected ? X11Answer::Answers : X11Answer::Refuses;
}

}  // namespace velokin
