/*
 * Keeps the installed function in a function-local static, which is built on first use and so is
 * ready for early callers.
 */
#include "document/PageCountRequest.h"

#include <utility>

namespace {

AskPageCountFunction& Installed()
{
    static AskPageCountFunction ask;
    return ask;
}

} // namespace

AskPageCountFunction SetAskPageCount(AskPageCountFunction ask)
{
    return std::exchange(Installed(), std::move(ask));
}

const AskPageCountFunction& GetAskPageCount()
{
    return Installed();
}
