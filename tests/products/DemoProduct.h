// A new document over a new product of the staged demo formats, a pass
// drawing every view of a view tree, and the end of an editor tree.
#pragma once

class BookDocument;
class BookView;

struct DemoProduct {
    const char* layout;
    const char* variant;
    const char* cover;
    unsigned pages;
};

// The document has no manager: it goes away with its last view.
BookDocument* OpenDemoProduct(const DemoProduct& product);
void DrawEveryView(BookView& view);
// Deletes an editor tree: an editor composite leaves its children to the
// document, so each is deleted on its own after it (the last view deleted
// takes a manager-less document with it).
void DeleteEditorTree(BookView* view);
