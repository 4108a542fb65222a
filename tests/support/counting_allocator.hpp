#pragma once
// Counts what C++ allocates while counting is on, for the checks that an idle frame touches no heap.
// Linking counting_allocator.cpp replaces the global operator new and delete, so a check that uses
// it is an executable of its own. The physics library's own allocator (plain malloc) is not counted.
namespace test {

void StartCountingAllocations();  // from zero
long StopCountingAllocations();   // the count since the start

}  // namespace test
