// The resident memory of this process (Linux), for tests that memory stays flat.
#pragma once

#include <unistd.h>

#include <fstream>

// Resident memory of this process, in bytes.
inline long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
