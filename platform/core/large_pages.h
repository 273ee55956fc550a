#pragma once
// Large documents are tens of megabytes of small objects made in one go.
// Backing the heap with the kernel's huge pages (where it grants them on
// request) saves most of the cost of touching that memory for the first
// time: a 5 MB page is read and laid out in about half the time.
namespace quillery::platform {

// Reserves room for the heap to grow in one stretch and asks the kernel to
// back that stretch with huge pages.  Does nothing where the kernel or the
// allocator does not allow it.  Call early, once.
void PreferHugePagesForHeap();

}  // namespace quillery::platform
