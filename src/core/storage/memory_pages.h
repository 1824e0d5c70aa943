#pragma once

#include <QByteArray>
#include <QFile>

#include <cstddef>

namespace pno {

// Asks the kernel for every page of a buffer about to be filled, in one call. Touching fresh
// pages one by one costs a fault each, which on virtual machines outweighs the copy itself.
// Only an optimisation: where the kernel cannot, the pages come one by one as before.
void populatePages(void* begin, std::size_t size);

// The whole of an open file, read into a buffer whose pages were taken in one call. Reads
// past the size seen at opening when the file grows meanwhile. On an error gives what was
// read so far; the file's error tells.
[[nodiscard]] QByteArray readWholeFile(QFile& file);

// Gives the pages of freed memory back to the system. A load frees each file's buffer while
// the records read from it stay after it on the heap, so without this the buffers' pages
// would stay resident for as long as the data set lives.
void releaseFreedPages();

} // namespace pno
