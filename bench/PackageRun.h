// The order package of a book as the export writes it, for the package
// benchmarks.
#pragma once

#include <cstdint>

class Book;

namespace bench {

// Writes the package of `book` through PackageExporter (prepare, every step,
// finish) and answers its size in bytes. The package is deleted unless
// `keep`, when its path is printed. A failed export ends the process with
// the exporter's messages.
uint64_t ExportPackage(Book* book, bool keep);

} // namespace bench
