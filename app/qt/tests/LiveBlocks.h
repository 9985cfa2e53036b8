#pragma once
// The number of heap blocks the whole test program holds at this moment, from
// a replaced global operator new/delete (LiveBlocks.cpp). A handler that left
// its converter or list behind would add at least one per event.

long LiveHeapBlocks();
