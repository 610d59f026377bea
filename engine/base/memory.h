// The process's memory as the system sees it.
#pragma once

namespace engine {

// Hands the pages of freed heap memory back to the system. glibc keeps freed blocks for reuse,
// and once a large block was freed it serves the next large ones from its heap rather than from
// fresh mappings, so without this the pictures of a scene left behind would stay resident. Costs
// a walk of the allocator's free blocks; memory used again later faults in fresh zero pages.
// Does nothing where the allocator offers no such call.
void returnFreedMemory();

}  // namespace engine
