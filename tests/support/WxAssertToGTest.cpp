/*
 * Records a wx assertion as a non-fatal Google Test failure at the asserting file and line, so the
 * running test continues but ends as failed.
 */
#include "tests/support/WxAssertToGTest.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

namespace {

void FailOnWxAssert(const wxString& file, int line, const wxString& func,
                    const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": "
        << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

} // namespace

void InstallWxAssertHandlerForTests()
{
    wxSetAssertHandler(FailOnWxAssert);
}
