// Whether the X server answers, asked with a deadline before SDL connects:
// Xlib itself waits without end for a server that accepts the connection
// and never replies (a suspended one, or anything else on its socket), and
// the program would sit there with no window and no word.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace velokin {

// Long enough for a server across a slow network link to answer the setup,
// short enough that a person still waits for the line that says why.
constexpr std::chrono::milliseconds X11AnswerDeadline{3000};

enum class X11Answer {
  Answers,  // the connection was made and the server replied
  Refuses,  // no server there, or it turned the connection down
  Silent,   // no reply before the deadline
  Unasked,  // no thread to ask on (see Failure)
};

// One connection to the X server, opened on a thread of its own and waited
// for with a deadline. It stays open as long as the question lives: a
// server with no other client resets itself when its last one leaves (Xvfb
// does), and would turn away the connection SDL makes right after.
class X11Question {
 public:
  X11Question() = default;
  ~X11Question();
  X11Question(const X11Question&) = delete;
  X11Question& operator=(const X11Question&) = delete;

  // Asks display (Xlib's name, e.g. ":0"), waiting at most deadline. A
  // connection still waiting then is left to its thread, which closes it
  // should it ever be made.
  X11Answer Ask(const std::string& display, std::chrono::milliseconds deadline = X11AnswerDeadline);

  // Why the question could not be asked.
  const std::string& Failure() const { return failure_; }
  // What the server gave as its reason for a refusal (Xlib would print it
  // on the error stream), quoted; empty when it gave none.
  const std::string& Refusal() const { return refusal_; }

  struct Reply;

 private:
  std::shared_ptr<Reply> reply_;
  std::string failure_;
  std::string refusal_;
};

}  // namespace velokin
