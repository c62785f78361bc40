#include "app/shell/RefreshTimeBound.h"

namespace {

int openBounds = 0;
bool givenUp = false;

} // namespace

RefreshTimeBound::RefreshTimeBound()
{
    ++openBounds;
}

RefreshTimeBound::~RefreshTimeBound()
{
    if (--openBounds == 0)
        givenUp = false;
}

bool RefreshTimeBound::HasGivenUp()
{
    return openBounds > 0 && givenUp;
}

void RefreshTimeBound::NoteTimedOut()
{
    if (openBounds > 0)
        givenUp = true;
}
