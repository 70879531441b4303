// Counts the bytes a benchmark holds on the heap, so that a benchmark can
// report how much memory an operation needed at its peak, per byte of input.
// Linking heap_meter.cpp into an executable replaces its global operator new
// and delete; allocations that bypass them (malloc in C libraries) are not
// counted.
#pragma once

#include <cstddef>

namespace heap_meter {

// Bytes currently allocated through operator new.
std::size_t Current();
// The highest Current() since the last ResetPeak().
std::size_t Peak();
void ResetPeak();

}  // namespace heap_meter
