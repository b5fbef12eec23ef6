/*
 * Hands cached free heap back to the system and reports the bytes the heap has handed out, through
 * glibc or Emscripten's malloc; elsewhere the first does nothing and the second returns 0.
 */
#include "platform/memory.h"

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

long long HeapBytesInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 heap = mallinfo2();
  // Small blocks in use plus the large blocks mapped separately.
  return static_cast<long long>(heap.uordblks + heap.hblkhd);
#elif defined(__EMSCRIPTEN__)
  const struct mallinfo heap = mallinfo();
  return static_cast<long long>(heap.uordblks) + heap.hblkhd;
#else
  return 0;
#endif
}
