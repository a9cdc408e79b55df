// The tool's memory on one transparent huge page, where it can be.
#pragma once

namespace veltrane {

// Grows the C library's heap by a few MiB at once, offers the 2 MiB page in
// it to the kernel as a transparent huge page, and lets every block below
// 2 MiB (a 600 x 600 picture, the renderings' and the encoder's tables) come
// from the heap. A process that renders one picture touches some 300 pages
// of memory, and a page fault costs about 10 us on a virtual machine (far
// more under load), where clearing a huge page costs about 100 us. Call it
// first thing in main, once; a kernel or C library that declines leaves the
// heap as it was, and nothing else changes.
void PutHeapOnHugePage();

}  // namespace veltrane
