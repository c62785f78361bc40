// Builds one editing child view of a product's editor: a new book editor of
// the document under a new editor stack with the caption band of `legend`
// (beside the pages when `verticalBand`, else above them; remembered by the
// stack when `rememberLegend`, so the view maps points through it and turns
// new boxes on upside-down pages), the selection frames and, for calendar
// month pages, a clone of the variant's calendar style in edit mode as an
// overlay next to the page. The view edits spreads when `spreads`, else
// single pages; it is attached to the document and created.
#pragma once

class BookDocument;
class BookView;
class LegendStrategy;
class NavigationStrategy;

struct EditorPart {
    NavigationStrategy* navigation; // handed over to the view
    LegendStrategy* legend;         // handed over to the caption band
    bool spreads = false;
    bool verticalBand = false;
    bool rememberLegend = false;
    bool calendar = false;
};

BookView* BuildEditorPart(BookDocument* document, const EditorPart& part);
// The editor of a product in two parts, cover first, as one view that
// leaves its children to the document (they are attached like every view).
BookView* BuildTwoPartEditor(BookDocument* document, BookView* cover, BookView* inside);
// The cover pages (only the front when `frontOnly`) as single pages with
// the caption above.
BookView* BuildCoverPagesEditor(BookDocument* document, bool frontOnly);
// The content pages as single pages numbered in the caption above.
BookView* BuildContentPagesEditor(BookDocument* document);
