#pragma once

#include <ctime>

namespace bench {

/// Milliseconds of processor time this thread has used: unlike the wall clock, it does not grow
/// while a busy machine runs other work in its place.
inline double ThreadMilliseconds() {
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

/// The same for all the threads of the process, such as a software renderer's.
inline double ProcessMilliseconds() {
    timespec time;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

}  // namespace bench
