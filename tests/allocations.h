// How many heap allocations a piece of code makes (tests/allocations.cpp counts them).
#pragma once

#include <functional>

// Runs f and returns the number of allocations made while it ran.
long allocationsDuring(const std::function<void()>& f);
