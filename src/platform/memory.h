// The process's own memory.
#pragma once

// Hands the memory freed since the last call back to the system. The C
// library keeps freed blocks for reuse; after a scene's pictures and sounds
// go, that can be tens of megabytes the game will not need again soon.
void ReturnFreedMemory();

// The bytes the game's heap hands out now (the debug overlay shows them).
long long HeapBytesInUse();
