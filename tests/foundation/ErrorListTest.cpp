/*
 * Checks a list of messages that reads back as one text with CRLF after each entry, and that can
 * be appended to another list or to itself.
 */
#include "foundation/ErrorList.h"

#include <gtest/gtest.h>

TEST(ErrorListTest, TextEndsEveryMessageWithCrLf)
{
    ErrorList errors;
    EXPECT_FALSE(errors.HasErrors());
    EXPECT_EQ(errors.GetText(), wxString());

    errors.Add(wxS("a"));
    errors.Add(wxS("b"));
    EXPECT_TRUE(errors.HasErrors());
    EXPECT_EQ(errors.GetCount(), 2u);
    EXPECT_EQ(errors.GetText(), wxS("a\r\nb\r\n"));
    // The argument caps how many messages are taken from the front: 0 gives none, and 5 on a list
    // of two gives both.
    EXPECT_EQ(errors.GetText(1), wxS("a\r\n"));
    EXPECT_EQ(errors.GetText(0), wxString());
    EXPECT_EQ(errors.GetText(5), wxS("a\r\nb\r\n"));

    errors.Clear();
    EXPECT_FALSE(errors.HasErrors());
    EXPECT_EQ(errors.GetText(), wxString());
}

TEST(ErrorListTest, AppendKeepsOrderAlsoOntoItself)
{
    ErrorList first;
    first.Add(wxS("1003 Fehler beim Schreiben in die Datei."));
    ErrorList second;
    second.Add(wxS("x"));
    second.Add(wxS("y"));
    first.Append(second);
    EXPECT_EQ(first.GetText(), wxS("1003 Fehler beim Schreiben in die Datei.\r\nx\r\ny\r\n"));

    // Growing the array while copying from it must not read freed memory.
    ErrorList self;
    for (int i = 0; i < 16; ++i)
        self.Add(wxString::Format(wxS("m%d"), i));
    self.Append(self);
    ASSERT_EQ(self.GetCount(), 32u);
    // The appended copy fills 16 to 31, so 31 holds entry 31 - 16 = 15.
    EXPECT_EQ(self[31], wxS("m15"));
}
