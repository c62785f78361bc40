// The editor arrangements of the products edited in spreads and in single
// pages, built over a document the way the work modes will build them: each
// editor view gets its own book editor, selection overlay and caption band,
// and is attached to the document with the non-owning composite that joins
// cover and inside. Link vellora_test_views.
#pragma once

class BookDocument;
class BookView;

enum class EditorKind { PhotoBook, Calendar, FoldingCard, Canvas };

// The document deletes the views when it closes.
BookView* CreateEditorView(BookDocument* document, EditorKind kind);
