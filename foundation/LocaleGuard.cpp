#include "foundation/LocaleGuard.h"

namespace {

int CategoryMask(int category)
{
    switch (category) {
    case LC_CTYPE: return LC_CTYPE_MASK;
    case LC_NUMERIC: return LC_NUMERIC_MASK;
    case LC_TIME: return LC_TIME_MASK;
    case LC_COLLATE: return LC_COLLATE_MASK;
    case LC_MONETARY: return LC_MONETARY_MASK;
    case LC_MESSAGES: return LC_MESSAGES_MASK;
    case LC_ALL: return LC_ALL_MASK;
    default: return 0;
    }
}

} // namespace

// setlocale would switch the whole process, so numbers read and written on
// other threads would change under them, and overlapping guards on two
// threads would restore in the wrong order. A thread locale has neither
// problem.
LocaleGuard::LocaleGuard(int category, const wxString& localeName)
{
    const int mask = CategoryMask(category);
    if (mask == 0)
        return;
    // The new locale starts as a copy of the thread's current one, so the
    // other categories stay as they are.
    locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (base == static_cast<locale_t>(nullptr))
        return;
    locale_t mine = newlocale(mask, localeName.utf8_str().data(), base);
    if (mine == static_cast<locale_t>(nullptr)) {
        freelocale(base); // newlocale leaves its base alone when it fails
        return;
    }
    own_ = mine;
    saved_ = uselocale(own_);
}

LocaleGuard::~LocaleGuard()
{
    if (own_ == static_cast<locale_t>(nullptr))
        return;
    uselocale(saved_);
    freelocale(own_);
}
