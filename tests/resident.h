// The resident memory of this process (Linux), for tests that memory stays flat.
#pragma once

#include <unistd.h>

#include <fstream>

// Under the address sanitizer freed memory stays resident for a while (its quarantine): there, a
// test that allocates and frees as it goes cannot tell flat memory by this measure.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentTellsFlatMemory = false;
#else
inline constexpr bool kResidentTellsFlatMemory = true;
#endif

// Resident memory of this process, in bytes.
inline long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
