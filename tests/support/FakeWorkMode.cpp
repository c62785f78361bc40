/*
 * Formats a quantity label and hands over the prepared wizard book, counting every run.
 */
#include "tests/support/FakeWorkMode.h"

wxString FakeWorkMode::GetQuantityText(unsigned count) const
{
    return wxString::Format(L"%u Stück", count);
}

RefPtr<Book> FakeWorkMode::RunNewProductWizard(MainWindowInterface*) const
{
    ++wizardRuns_;
    return std::move(wizardBook_);
}
