/*
 * Runs a job on a detached thread by passing a heap-held std::function through pthread_create's
 * void pointer. StartHelperThread owns it until the thread exists; RunJob then owns it and deletes
 * it when the job returns.
 */
#include "platform/desktop/helper_thread.h"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <memory>

namespace velokin {

namespace {

// Enough for Xlib's connection set-up, which is the deepest of the jobs.
constexpr size_t HelperStackBytes = 256 * 1024;

void* RunJob(void* job) {
  const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(job));
  (*owned)();
  return nullptr;
}

}  // namespace

bool StartHelperThread(std::function<void()> job, std::string& error) {
  auto owned = std::make_unique<std::function<void()>>(std::move(job));
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, HelperStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  sigset_t all;
  sigfillset(&all);
  sigset_t previous;
  // A new thread inherits its creator's signal mask, so all is blocked just around pthread_create
  // and the caller's mask put back after.
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  pthread_t thread;
  const int failure = pthread_create(&thread, &attributes, RunJob, owned.get());
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pthread_attr_destroy(&attributes);
  if (failure != 0) {
    error = std::string("cannot start a thread: ") + std::strerror(failure);
    return false;
  }
  // Only after success: the thread deletes the job now, and keeping it here would delete it twice.
  owned.release();
  return true;
}

}  // namespace velokin
