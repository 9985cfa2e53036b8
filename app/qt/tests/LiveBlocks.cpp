/*
 * Replaced global new and delete keep one atomic count of unreleased blocks.
 */
#include "LiveBlocks.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> LiveBlocks{0};
}

long LiveHeapBlocks() { return LiveBlocks.load(); }

void* operator new(std::size_t Size) {
  // malloc(0) may return null, which would end in bad_alloc.
  if (void* P = std::malloc(Size == 0 ? 1 : Size)) {
    ++LiveBlocks;
    return P;
  }
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept {
  // Deleting null is legal and was never counted.
  if (P == nullptr) return;
  --LiveBlocks;
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept { operator delete(P); }
