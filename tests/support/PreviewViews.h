// The preview arrangements of each product kind, built over a document the
// way the work modes will build them: read-only views with their navigation
// and caption band, joined in an owning composite where the kind has two
// surfaces. Every view made is attached to the document. Until the work
// modes exist, tests use this to get real view trees. Link
// vellora_test_views.
#pragma once

class Book;
class BookDocument;
class BookView;

// Whether the book's cover type (5 or 8) puts spread pages one above the
// other.
bool PagesStacked(Book* book);

enum class PreviewKind { PhotoBook, Calendar, FoldingCard, GreetingCard, Postcard, Canvas, Flipchart };

// The preview view of the document's book as `kind`: owned by the caller
// (as by the preview window) unless the document closes first.
BookView* CreatePreviewView(BookDocument* document, PreviewKind kind);
