// The process's memory as the system sees it.
#pragma once

namespace engine {

// Hands the pages of freed heap memory back to the system. glibc keeps freed blocks for reuse,
// and once a large block was freed it serves the next large ones from its heap rather than from
// fresh mappings, so without this the pictures of a scene left behind would stay resident. Costs
// a walk of the allocator's free blocks; memory used again later faults in fresh zero pages.
// Does nothing where the allocator offers no such call.
void returnFreedMemory();

// Blocks of kOwnMappingBytes or more (a picture of 360 x 360 pixels and up) get a mapping of
// their own, which freeing them hands back to the system at once. glibc otherwise raises that
// bar to the largest block freed so far, so that after the first scene every picture comes from
// the heaps, where one freed between two others stays resident; with the worker threads' heaps
// each keeping what it painted, a scene's pictures freed mid-scene (a panel page turned away)
// stayed resident until the next hand-over's trim. Called once, before the first picture.
inline constexpr unsigned long kOwnMappingBytes = 512ul * 1024;
void keepLargeBlocksApart();

}  // namespace engine
