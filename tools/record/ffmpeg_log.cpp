/*
 * Turns FFmpeg's error messages into notes on a ProgressBar. RouteFfmpegLog stores the target
 * before it installs Log, so the callback has somewhere to write from its first call. Log gathers
 * pieces in partLine under notesLock until one ends in a line feed, then has FfmpegNote clean the
 * joined text and shows it unless nothing is left.
 */
#include "tools/record/ffmpeg_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

#include "tools/record/progress_bar.h"

namespace velokin {

namespace {

ProgressBar* notes = nullptr;
std::mutex notesLock;  // the encoders' threads log too
std::string partLine;  // a message FFmpeg gives in pieces, until its line end

void Log(void* source, int level, const char* format, va_list arguments) {
  if (level > AV_LOG_ERROR || notes == nullptr) {
    return;
  }
  char text[1024];
  std::vsnprintf(text, sizeof text, format, arguments);
  const std::lock_guard<std::mutex> hold(notesLock);
  partLine += text;
  if (partLine.empty() || partLine.back() != '\n') {
    return;
  }
  // An FFmpeg log source begins with a pointer to its AVClass, hence the read through AVClass**;
  // that pointer can itself be null.
  const AVClass* kind = source != nullptr ? *static_cast<AVClass**>(source) : nullptr;
  const std::string note = FfmpegNote(kind != nullptr ? kind->item_name(source) : "FFmpeg", partLine);
  partLine.clear();
  if (!note.empty()) {
    notes->Note(note);
  }
}

}  // namespace

std::string FfmpegNote(const std::string& from, const std::string& text) {
  std::string line;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      line += c;
    } else if (byte == '\t' || byte == '\n') {
      line += ' ';
    }
  }
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    return std::string();
  }
  return from + ": " + line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void RouteFfmpegLog(ProgressBar& progress) {
  notes = &progress;
  av_log_set_level(AV_LOG_ERROR);
  av_log_set_callback(Log);
}

}  // namespace velokin
