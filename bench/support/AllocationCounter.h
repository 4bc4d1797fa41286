#pragma once
// Heap allocations counted by a replaced global operator new, for the benchmarks that print
// allocations per frame. Linking this library replaces new/delete for the whole program.
namespace bench {

// Counts only while counting is on, so set-up and printing stay out of the figure.
void CountAllocations(bool on);
long long Allocations();
void ResetAllocations();

// Bytes held through operator new right now and at most since the last reset (the game's own
// C++ heap; what C libraries and the GL driver take from malloc directly is not in it).
long long HeapBytes();
long long HeapPeakBytes();
void ResetHeapPeak();

}  // namespace bench
