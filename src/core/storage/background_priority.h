#pragma once

namespace pno {

// Lowers the calling thread's CPU priority, so that work which may wait (a save) gives way
// to the interface and the renderer when they share few cores; it still runs whenever a core
// is free.
void lowerCurrentThreadPriority();

} // namespace pno
