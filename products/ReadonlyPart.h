// Builds one read-only child view of a product's preview: the view over a
// new decorator stack with the caption band of `legend` (beside the pages
// when `verticalBand`, else above them) and, for calendar month pages, a
// clone of the calendar style the book's variant names in preview mode.
// A variant naming no registered style gets no calendar decorator: the
// month pages still show, without their calendar. The view is attached to
// the document and created.
#pragma once

#include <memory>

class Book;
class BookDocument;
class BookView;
class CalendarDecorator;
class LegendStrategy;
class NavigationStrategy;

struct ReadonlyPart {
    NavigationStrategy* navigation; // handed over to the view
    LegendStrategy* legend;         // handed over to the caption band
    bool verticalBand = false;
    bool calendar = false;
};

BookView* BuildReadonlyPart(BookDocument* document, const ReadonlyPart& part);
// Attaches a composite (or any view built elsewhere) to the document and
// creates it, as every built view is.
BookView* AttachView(BookDocument* document, BookView* view);
// The preview of one cover page of a card-like product: all cover pages,
// set to `page`, with the single-cover caption above.
BookView* BuildCoverPagePart(BookDocument* document, unsigned page);
// A new decorator of the calendar style the book's variant names, its
// layout flag set (1: preview, 0: editor); null when the variant names no
// registered style.
std::unique_ptr<CalendarDecorator> CloneVariantCalendar(Book* book, int layoutFlag);
