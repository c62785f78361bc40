/*
 * Turns paths into item lists and back through the shell folder functions, partly on plain path
 * text and partly on real files in a temporary folder. A test starts from the desktop folder,
 * obtains an ItemIdList from ParseShellPath, GetSpecialFolderIdList or an enumeration, and passes
 * it to GetShellDisplayName, BindToFolder or GetAttributesOf to see that it still names the same
 * place. Tests about the user's own locations create a UserSetup before their first lookup,
 * because HOME and XDG_CONFIG_HOME must already point into the test folder by then. Refusals are
 * checked by value: a null list, a null folder, an empty name or zero attributes.
 */
#include "foundation/platform/ShellFolder.h"
#include "foundation/platform/UserFolders.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using fixtures::U8;

using Items = std::vector<std::string>;

wxString U(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

// A home folder and an XDG configuration inside a fresh temporary folder.
class UserSetup {
public:
    explicit UserSetup(const std::string& userDirs)
        : home_("HOME", dir.File("home").c_str()),
          config_("XDG_CONFIG_HOME", dir.File("config").c_str())
    {
        ::mkdir(dir.File("home").c_str(), 0700);
        // Unlike home, config gets no mkdir of its own; the tests rely on Write to make missing
        // parent folders.
        dir.Write("config/user-dirs.dirs", userDirs);
    }

    // Declared before the two ScopedEnv members because their initialisers call dir.File().
    // Members are built in declaration order and destroyed in reverse, so the folder also outlives
    // both variables.
    ScopedTempDir dir;

private:
    ScopedEnv home_;
    ScopedEnv config_;
};

} // namespace

TEST(ShellFolderTest, ParsingAPathGivesOneItemPerComponent)
{
    RefPtr<ShellFolder> desktop = GetDesktopFolder();
    ASSERT_TRUE(desktop);
    EXPECT_TRUE(desktop->IsDesktop());
    // The desktop is the root of the item lists, so its own list has no items and a list parsed
    // from it describes a complete path.
    EXPECT_EQ(desktop->GetIdList().GetCount(), 0u);

    std::unique_ptr<ItemIdList> list = ParseShellPath(desktop.get(), wxS("/home/u/Bilder"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItems(), Items({"home", "u", "Bilder"}));
    // The last argument selects the form: true gives the full path that can be parsed again, false
    // gives the label of the last item.
    EXPECT_EQ(GetShellDisplayName(desktop.get(), *list, true), wxS("/home/u/Bilder"));
    EXPECT_EQ(GetShellDisplayName(desktop.get(), *list, false), wxS("Bilder"));
    // Dropping the last item moves to the parent: home, u, Bilder becomes home, u, and both name
    // forms follow.
    list->RemoveLastItem();
    EXPECT_EQ(GetShellDisplayName(desktop.get(), *list, true), wxS("/home/u"));
    EXPECT_EQ(GetShellDisplayName(desktop.get(), *list, false), wxS("u"));

    struct Case { const char* path; Items items; };
    const Case cases[] = {
        {"/home//u/./Bilder/", {"home", "u", "Bilder"}},
        {"/home/u/../v", {"home", "v"}},
        {"/", {"/"}}, // the file system root, one of the desktop's locations
    };
    // Items are stored normalised. Empty and "." components vanish and ".." removes the item
    // before it, so "/home/u/../v" leaves home and v. The root has no components but still yields
    // the single item "/", since an empty list would mean the desktop itself.
    for (const Case& c : cases)
        EXPECT_EQ(ParseShellPath(desktop.get(), c.path)->GetItems(), c.items) << c.path;
    // The desktop refuses relative text, although a file system folder accepts it, as the end of
    // NonAsciiNamesAndBlanksRoundTrip shows.
    EXPECT_EQ(ParseShellPath(desktop.get(), wxS("relative/path")), nullptr);
    EXPECT_EQ(ParseShellPath(desktop.get(), wxString()), nullptr);
    EXPECT_EQ(ParseShellPath(nullptr, wxS("/home")), nullptr);
}

TEST(ShellFolderTest, PicturesFollowTheUserDirsFile)
{
    // The pictures value holds blanks and escaped quotes: the C++ literal writes \" into the file,
    // and the reader must turn that back into a plain quote. The documents folder is deliberately
    // not created below, which sets up the fallback to the home folder.
    UserSetup user(
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Meine Bilder \\\"ä\\\"\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/nicht-vorhanden\"\n"
        "XDG_MUSIC_DIR=relative/ignored\n");
    const std::string pictures = user.dir.File("home/Meine Bilder \"ä\"");
    ::mkdir(pictures.c_str(), 0700);
    ::mkdir(user.dir.File("home/Schreibtisch").c_str(), 0700);

    // GetUserFolder ends its result with a slash, as does GetPath further down, whereas a display
    // name has none.
    EXPECT_EQ(U8(GetUserFolder(UserFolder::Pictures)), pictures + "/");
    EXPECT_EQ(U8(GetUserFolder(UserFolder::Desktop)), user.dir.File("home/Schreibtisch/"));

    RefPtr<ShellFolder> desktop = GetDesktopFolder();
    std::unique_ptr<ItemIdList> list = GetSpecialFolderIdList(kShellFolderPictures);
    ASSERT_NE(list, nullptr);
    // One item, although the path has several components: a user location sits directly below the
    // desktop as a single item, unlike the list with one item per component that ParseShellPath
    // gives.
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(U8(GetShellDisplayName(desktop.get(), *list, true)), pictures);
    EXPECT_EQ(U8(GetShellDisplayName(desktop.get(), *list, false)), "Meine Bilder \"ä\"");
    RefPtr<ShellFolder> folder = BindToFolder(desktop.get(), *list);
    ASSERT_TRUE(folder);
    EXPECT_EQ(U8(folder->GetPath()), pictures + "/");

    // A configured folder that does not exist gives the home folder.
    std::unique_ptr<ItemIdList> documents = GetSpecialFolderIdList(kShellFolderPersonal);
    // Because the list falls back to the home folder, its label is the fixed German text for that
    // location and not the folder's name on disk, "home".
    EXPECT_EQ(U8(GetShellDisplayName(desktop.get(), *documents, true)), user.dir.File("home"));
    EXPECT_EQ(GetShellDisplayName(desktop.get(), *documents, false),
              wxString::FromUTF8("Persönlicher Ordner"));
    EXPECT_EQ(U8(GetShellDisplayName(desktop.get(), desktop->GetIdList(), true)),
              user.dir.File("home/Schreibtisch"))
        << "the desktop's own path is the desktop folder";
}

TEST(ShellFolderTest, DesktopListsTheUsersLocations)
{
    UserSetup user("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    ::mkdir(user.dir.File("home/Bilder").c_str(), 0700);
    RefPtr<ShellFolder> desktop = GetDesktopFolder();

    std::vector<std::string> names;
    std::vector<std::string> paths;
    // Entries are relative to the desktop, so each one can be named and bound with the desktop as
    // its parent.
    for (const ShellFolderEntry& entry : desktop->EnumObjects(false)) {
        EXPECT_EQ(entry.attributes & kShellItemFolder, kShellItemFolder);
        names.push_back(U8(GetShellDisplayName(desktop.get(), entry.item, false)));
        paths.push_back(U8(GetShellDisplayName(desktop.get(), entry.item, true)));
        EXPECT_TRUE(BindToFolder(desktop.get(), entry.item)) << paths.back();
    }
    // A lower bound, because other locations may stand between the pictures folder and the file
    // system. The order is pinned at both ends: home first, pictures second, the file system last.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "Persönlicher Ordner");
    EXPECT_EQ(paths.front(), user.dir.File("home"));
    EXPECT_EQ(names[1], "Bilder");
    EXPECT_EQ(names.back(), "Dateisystem");
    EXPECT_EQ(paths.back(), "/");

    std::unique_ptr<ItemIdList> drives = GetSpecialFolderIdList(kShellFolderDrives);
    EXPECT_EQ(drives->GetItems(), Items({"/"}));
    std::unique_ptr<ItemIdList> top = GetSpecialFolderIdList(kShellFolderDesktop);
    ASSERT_NE(top, nullptr);
    // An empty list and a null list differ. The desktop's list exists and has zero items, while a
    // default-constructed ItemIdList is refused in MalformedListsGiveNullAndEmpty.
    EXPECT_FALSE(top->IsNull());
    EXPECT_EQ(top->GetCount(), 0u);
    EXPECT_EQ(GetSpecialFolderIdList(0x1234), nullptr);
}

TEST(ShellFolderTest, NonAsciiNamesAndBlanksRoundTrip)
{
    ScopedTempDir dir;
    const std::string album = dir.File("Urlaub 2019 – Ägäis");
    dir.Write("Urlaub 2019 – Ägäis/Bild 1 ä.jpg", "jpg");
    dir.Write("Urlaub 2019 – Ägäis/.versteckt", "x");
    dir.Write("Urlaub 2019 – Ägäis/Unterordner ß/x.png", "png");

    RefPtr<ShellFolder> desktop = GetDesktopFolder();
    std::unique_ptr<ItemIdList> list = ParseShellPath(desktop.get(), U(album));
    ASSERT_NE(list, nullptr);
    RefPtr<ShellFolder> folder = BindToFolder(desktop.get(), *list);
    ASSERT_TRUE(folder);
    EXPECT_EQ(U8(folder->GetPath()), album + "/");
    // A bound folder keeps the list it was reached by, so absolute lists for its entries can be
    // built from it.
    EXPECT_TRUE(folder->GetIdList() == *list);

    std::vector<std::string> names;
    for (const ShellFolderEntry& entry : folder->EnumObjects(false)) {
        const std::string name = U8(GetShellDisplayName(folder.get(), entry.item, false));
        const wxString parsing = GetShellDisplayName(folder.get(), entry.item, true);
        names.push_back(name);
        EXPECT_EQ(U8(parsing), album + "/" + name);
        // The parsing name leads back to the same item.
        std::unique_ptr<ItemIdList> again = ParseShellPath(desktop.get(), parsing);
        ASSERT_NE(again, nullptr);
        // Joining the folder's list and the entry's item gives the absolute list, which must equal
        // the one parsed from the full path.
        EXPECT_TRUE(*again == ItemIdList(*list, entry.item)) << name;
        const bool isFolder = name == "Unterordner ß";
        EXPECT_EQ((entry.attributes & kShellItemFolder) != 0, isFolder) << name;
        EXPECT_NE(entry.attributes & kShellItemFileSystem, 0u);
        // Attributes asked for singly must match those delivered by the enumeration, so callers
        // may use either source.
        EXPECT_EQ(folder->GetAttributesOf(entry.item), entry.attributes);
        // Binding succeeds for the sub-folder and gives null for the picture file.
        EXPECT_EQ(static_cast<bool>(BindToFolder(folder.get(), entry.item)), isFolder);
    }
    // The test does not depend on the order of enumeration, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>({"Bild 1 ä.jpg", "Unterordner ß"}));
    // The third entry is ".versteckt", which the calls with false leave out because of its leading
    // dot.
    EXPECT_EQ(folder->EnumObjects(true).size(), 3u) << "hidden entries on request";

    // Relative parsing below a folder, and what lies outside it.
    std::unique_ptr<ItemIdList> relative = ParseShellPath(folder.get(), U("Unterordner ß/x.png"));
    ASSERT_NE(relative, nullptr);
    // The result is relative to the folder it was parsed in: it starts at the sub-folder and may
    // reach down several levels.
    EXPECT_EQ(relative->GetItems(), Items({"Unterordner ß", "x.png"}));
    EXPECT_EQ(ParseShellPath(folder.get(), wxS("../elsewhere")), nullptr);
    EXPECT_EQ(ParseShellPath(folder.get(), wxS("/etc")), nullptr);
}

TEST(ShellFolderTest, LongPathsAreNeverCut)
{
    // The mended fault: display names were cut at 259 characters, so a cut
    // parsing name named another file.
    ScopedTempDir dir;
    std::string path = dir.Path();
    // Each round adds 61 characters and the loop ends at 400 or more, so a start of under 400
    // characters ends at no more than 460 before the file name. The length comes from many
    // components because a single name of that size would exceed the usual file name limit.
    while (path.size() < 400)
        path += std::string(60, 'n') + "/";
    path += "Foto.jpg";
    // Write expects a path relative to the test folder, so the folder's own prefix is taken off.
    dir.Write(path.substr(dir.Path().size()), "jpg");

    RefPtr<ShellFolder> desktop = GetDesktopFolder();
    std::unique_ptr<ItemIdList> list = ParseShellPath(desktop.get(), U(path));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(U8(GetShellDisplayName(desktop.get(), *list, true)), path);
    EXPECT_NE(desktop->GetAttributesOf(*list), 0u);
}

TEST(ShellFolderTest, MalformedListsGiveNullAndEmpty)
{
    RefPtr<ShellFolder> desktop = GetDesktopFolder();
    // FromItems builds these lists directly and so bypasses the normalising done by
    // ParseShellPath. They cover a parent step, a slash inside an item, an empty item, a misplaced
    // location, a location containing "..", an embedded NUL and a null list. The explicit length 4
    // keeps the NUL, at which a plain literal would end.
    const ItemIdList bad[] = {
        ItemIdList::FromItems({"tmp", ".."}),
        ItemIdList::FromItems({"tmp", "a/b"}),
        ItemIdList::FromItems({"tmp", ""}),
        ItemIdList::FromItems({"tmp", "/etc"}), // a location only directly below the desktop
        ItemIdList::FromItems({"/tmp/../etc"}),
        ItemIdList::FromItems({std::string("tm\0p", 4)}),
        ItemIdList(),
    };
    for (const ItemIdList& list : bad) {
        EXPECT_FALSE(BindToFolder(desktop.get(), list));
        EXPECT_EQ(GetShellDisplayName(desktop.get(), list, true), wxString());
        EXPECT_EQ(desktop->GetAttributesOf(list), 0u);
    }
    // A missing parent folder gives the same answers as a malformed list, even though the list
    // itself is well formed.
    EXPECT_FALSE(BindToFolder(nullptr, ItemIdList::FromItems({"tmp"})));
    EXPECT_EQ(GetShellDisplayName(nullptr, ItemIdList::FromItems({"tmp"}), true), wxString());
}
