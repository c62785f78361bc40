// Moves one page of a product whose root moves single pages (calendars) to
// another place ("Seiten umsortieren").
#pragma once

#include "editor/document/BookCommand.h"

#include <vector>

class BookPage;

class ReorderPageCommand : public BookCommand {
public:
    // The page at `from` goes before the one at `to`.
    ReorderPageCommand(BookDocument* document, unsigned from, unsigned to);

protected:
    // BookRoot::MovePage's answer: always false for roots that move pages
    // only with their spread.
    bool Apply() override;
    // Restores the order of the pages before Apply.
    bool Revert() override;

private:
    unsigned from_;
    unsigned to_;
    std::vector<BookPage*> before_;
};
