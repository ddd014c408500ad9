// Whether the X server answers, asked with a deadline before SDL connects:
// Xlib itself waits without end for a server that accepts the connection
// and never replies (a suspended one, or anything else on its socket), and
// the program would sit there with no window and no word.
#pragma once

#include <chrono>
#include <string>

namespace velokin {

// Long enough for a server across a slow network link to answer the setup,
// short enough that a person still waits for the line that says why.
constexpr std::chrono::milliseconds X11AnswerDeadline{3000};

enum class X11Answer {
  Answers,  // the connection was made and the server replied
  Refuses,  // no server there, or it turned the connection down
  Silent,   // no reply before the deadline
};

// Opens and closes one connection to display (Xlib's name, e.g. ":0") on a
// thread of its own, waiting at most deadline. A connection still waiting
// then is left to its thread, which ends with the process.
X11Answer AskX11(const std::string& display, std::chrono::milliseconds deadline = X11AnswerDeadline);

}  // namespace velokin
