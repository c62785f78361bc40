#include "model/BookRoot.h"

#include "foundation/XMLValues.h"
#include "model/BookNodeVisitor.h"

namespace {
constexpr wchar_t kYearKey[] = L"year";
constexpr wchar_t kMonthKey[] = L"month";
constexpr wchar_t kCopyCountKey[] = L"copyCount";
constexpr wchar_t kPackageKey[] = L"package";
constexpr wchar_t kAutoLayoutKey[] = L"autoLayout";
constexpr wchar_t kPageNumbersKey[] = L"pageNumbers";
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(BookRoot, BookNode);

BookRoot::BookRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover)
    : layout_(layout), variant_(variant), cover_(cover)
{
}

BookRoot::~BookRoot() = default;

void BookRoot::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitRootBegin(this);
    visitor.VisitRootEnd(this);
}

bool BookRoot::MovePage(unsigned, unsigned)
{
    return false;
}

unsigned BookRoot::GetNumber(const wchar_t* key) const
{
    return ParseULong(options_.GetValue(key));
}

void BookRoot::SetNumber(const wchar_t* key, unsigned value)
{
    options_.SetValue(key, FormatULong(value));
}

bool BookRoot::GetFlag(const wchar_t* key) const
{
    return ParseBool(options_.GetValue(key));
}

void BookRoot::SetFlag(const wchar_t* key, bool value)
{
    options_.SetValue(key, FormatBool(value));
}

unsigned BookRoot::GetYear() const { return GetNumber(kYearKey); }
void BookRoot::SetYear(unsigned year) { SetNumber(kYearKey, year); }
unsigned BookRoot::GetMonth() const { return GetNumber(kMonthKey); }
void BookRoot::SetMonth(unsigned month) { SetNumber(kMonthKey, month); }
unsigned BookRoot::GetCopyCount() const { return GetNumber(kCopyCountKey); }
void BookRoot::SetCopyCount(unsigned count) { SetNumber(kCopyCountKey, count); }
wxString BookRoot::GetPackage() const { return options_.GetValue(kPackageKey); }
void BookRoot::SetPackage(const wxString& package) { options_.SetValue(kPackageKey, package); }
bool BookRoot::GetAutoLayout() const { return GetFlag(kAutoLayoutKey); }
void BookRoot::SetAutoLayout(bool autoLayout) { SetFlag(kAutoLayoutKey, autoLayout); }
bool BookRoot::GetPageNumbers() const { return GetFlag(kPageNumbersKey); }
void BookRoot::SetPageNumbers(bool pageNumbers) { SetFlag(kPageNumbersKey, pageNumbers); }
