/*
 * Asks for the font folders of the machine the test runs on, so DejaVuSans.ttf has to be installed
 * in one of them.
 */
#include "foundation/platform/FontFolders.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

TEST(FontFoldersTest, FontconfigsFoldersHoldTheInstalledFonts)
{
    const std::vector<std::string>& fonts = GetFontDirectories();
    ASSERT_FALSE(fonts.empty());
    bool dejaVu = false;
    for (const std::string& folder : fonts) {
        EXPECT_TRUE(folder.front() == '/' && folder.back() == '/') << folder;
        dejaVu |= wxFileExists(wxString::FromUTF8(folder + "DejaVuSans.ttf"));
    }
    EXPECT_TRUE(dejaVu) << "the DejaVu folder is one of fontconfig's sub-folders";
    // Equal addresses show that both calls return the same list.
    EXPECT_EQ(&GetFontDirectories(), &fonts);
}
