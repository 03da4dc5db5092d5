// Runs a piece of work on a thread with a small call stack, so that a walk written as deep recursion
// crashes there instead of passing on the main thread's large stack.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace velmar::testing {

// 256 KiB: ample for loops over explicit stacks, even under the sanitizers, yet a walk that recursed once
// per city of a 20,000-city chain would have 13 bytes a call, less than any call frame takes.
inline constexpr std::size_t kSmallStackBytes = std::size_t{256} << 10;

// Runs work to its end on a fresh thread with the given stack size; an exception it throws is rethrown here.
inline void RunOnSmallStack(const std::function<void()>& work, std::size_t stackBytes = kSmallStackBytes) {
  struct Job {
    const std::function<void()>* work;
    std::exception_ptr failure;
  } job{&work, nullptr};
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) throw std::runtime_error("pthread_attr_init failed");
  if (pthread_attr_setstacksize(&attributes, stackBytes) != 0) {
    pthread_attr_destroy(&attributes);
    throw std::runtime_error("the stack size was refused");
  }
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      [](void* argument) -> void* {
        Job& job = *static_cast<Job*>(argument);
        try {
          (*job.work)();
        } catch (...) {
          job.failure = std::current_exception();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (started != 0) throw std::runtime_error("the thread could not be started");
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace velmar::testing
