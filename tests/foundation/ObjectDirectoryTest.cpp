/*
 * Exercises the process-wide object directory, a tree in which slash-separated paths lead to
 * registered objects, and the ObjectDirectory class beneath it. The tests register stack objects
 * under paths of their own, then look them up by path, by class or by visiting the tree. Because
 * the tree outlives each test, entries have to be removed again, mostly through the Registration
 * helper. Creating objects from a class name relies on the wx run-time class information that the
 * macros below set up.
 */
#include "foundation/NamedObject.h"
#include "foundation/ObjectDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Test classes in a small hierarchy: NamedObject <- Effect <- Blur, and an
// unrelated Gradient. Only the leaves can be created by class name.
class TestEffect : public NamedObject {
    // The abstract form gives the class run-time information but no way to create it by name,
    // which CreateObjectOfClass is tested against.
    wxDECLARE_ABSTRACT_CLASS(TestEffect);

public:
    explicit TestEffect(const wxString& name) : NamedObject(name) {}
};
wxIMPLEMENT_ABSTRACT_CLASS(TestEffect, NamedObject);

class TestBlur : public TestEffect {
    // The dynamic form lets wx create the class from its name, for which it needs the default
    // constructor below.
    wxDECLARE_DYNAMIC_CLASS(TestBlur);

public:
    TestBlur() : TestEffect(wxS("blur")) {}
};
wxIMPLEMENT_DYNAMIC_CLASS(TestBlur, TestEffect);

class TestGradient : public NamedObject {
    wxDECLARE_DYNAMIC_CLASS(TestGradient);

public:
    TestGradient() : NamedObject(wxS("gradient")) {}
};
wxIMPLEMENT_DYNAMIC_CLASS(TestGradient, NamedObject);

// A class that nothing ever registers.
class TestNeverRegistered : public NamedObject {
    wxDECLARE_DYNAMIC_CLASS(TestNeverRegistered);

public:
    TestNeverRegistered() : NamedObject(wxS("never")) {}
};
wxIMPLEMENT_DYNAMIC_CLASS(TestNeverRegistered, NamedObject);

namespace {

// Turns the parts into UTF-8 std::string, so that they compare with the literals in the table and
// print readably on failure.
std::vector<std::string> Parts(const wxString& path)
{
    std::vector<std::string> parts;
    for (const wxString& part : SplitObjectPath(path))
        parts.push_back(std::string(part.utf8_str().data()));
    return parts;
}

// Removes what a test registered, so tests in one process do not see each other.
class Registration {
public:
    Registration(const wxString& path, wxObject* object) : path_(path)
    {
        // The returned previous object is ignored, so a path already in use would be replaced
        // silently. Each test therefore picks its own path prefix.
        RegisterObject(path_, object);
    }
    // Registering null removes the entry. Locals are destroyed in reverse order, so a Registration
    // declared after its object clears the pointer before the object dies.
    ~Registration() { RegisterObject(path_, nullptr); }

private:
    wxString path_;
};

} // namespace

TEST(ObjectDirectoryTest, PathSplittingTable)
{
    struct Case { const char* path; std::vector<std::string> parts; };
    const Case cases[] = {
        {"effect/blur", {"effect", "blur"}},
        {"/effect/blur", {"effect", "blur"}},
        {"effect/blur/", {"effect", "blur"}},
        {"effect//blur", {"effect", "blur"}},
        {"/effect//blur/", {"effect", "blur"}},
        {"blur", {"blur"}},
        {"", {}},
        {"/", {}},
        {"///", {}},
        {"Effekt/Weichzeichner ä", {"Effekt", "Weichzeichner ä"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parts(wxString::FromUTF8(c.path)), c.parts) << c.path;

    // Every form of the path addresses the same entry.
    TestBlur blur;
    // Registered with surplus slashes on purpose: the lookups below succeed only if storing and
    // finding split the path alike.
    Registration reg(wxS("/split//blur/"), &blur);
    for (const char* path : {"split/blur", "/split/blur", "split/blur/", "split//blur"})
        EXPECT_EQ(LookupObject(path, wxCLASSINFO(TestBlur)), &blur) << path;
    // The two-argument form takes the directory and the name separately and must reach the same
    // entry as "split/blur".
    EXPECT_EQ(LookupObject<TestBlur>(wxS("split"), wxS("blur")), &blur);
}

TEST(ObjectDirectoryTest, BadPathsGiveNull)
{
    TestBlur blur;
    // Splits into just two parts, 100000 letters and "b", since the 5001 slashes between them
    // count as one separator.
    const wxString longPath = wxString('a', 100000) + "/" + wxString('/', 5000) + "b";
    const wxString paths[] = {wxString(), wxS("/"), wxS("////"), longPath,
                              wxString::FromUTF8("\xc3\xa4\xe2\x82\xac/\xf0\x9f\x98\x80")};
    for (const wxString& path : paths)
        EXPECT_EQ(LookupObject(path, wxCLASSINFO(wxObject)), nullptr);
    EXPECT_EQ(RegisterObject(wxString(), &blur), nullptr);
    EXPECT_EQ(RegisterObject(wxS("//"), &blur), nullptr);
    // Null from RegisterObject is ambiguous: it also means that the path was free before. Asking
    // for the object's name proves that the call was refused.
    EXPECT_EQ(GetObjectName(&blur), wxS("none")) << "nothing was stored";
}

TEST(ObjectDirectoryTest, CollisionsBetweenObjectsAndDirectories)
{
    TestBlur plain;
    TestBlur below;
    // Creates the directory "collide" on the way, with the plain object as a leaf in it.
    Registration reg(wxS("collide/plain"), &plain);

    // Below a plain object: null, nothing stored.
    EXPECT_EQ(RegisterObject(wxS("collide/plain/below"), &below), nullptr);
    EXPECT_EQ(LookupObject(wxS("collide/plain/below"), wxCLASSINFO(wxObject)), nullptr);
    EXPECT_EQ(GetObjectName(&below), wxS("none"));
    EXPECT_EQ(LookupObject(wxS("collide/plain"), wxCLASSINFO(TestBlur)), &plain);

    // Over a directory: null, the directory stays.
    TestBlur inner;
    TestBlur over;
    // Makes "collide/dir" a directory, which the next two calls try to overwrite and to remove.
    Registration innerReg(wxS("collide/dir/inner"), &inner);
    EXPECT_EQ(RegisterObject(wxS("collide/dir"), &over), nullptr);
    EXPECT_EQ(RegisterObject(wxS("collide/dir"), nullptr), nullptr) << "not removable as an object";
    EXPECT_EQ(LookupObject(wxS("collide/dir/inner"), wxCLASSINFO(TestBlur)), &inner);
    EXPECT_EQ(GetObjectName(&over), wxS("none"));
}

TEST(ObjectDirectoryTest, ReplacingAndRemoving)
{
    // The objects live on the stack, so the directory must never delete what it holds. It hands
    // the displaced object back to the caller instead.
    TestBlur first;
    TestBlur second;
    EXPECT_EQ(RegisterObject(wxS("replace"), wxS("blur"), &first), nullptr);
    EXPECT_EQ(RegisterObject(wxS("replace"), wxS("blur"), &second), &first);
    EXPECT_EQ(first.GetName(), wxS("blur")) << "the previous object is handed back, not deleted";
    EXPECT_EQ(LookupObject(wxS("replace"), wxS("blur"), wxCLASSINFO(TestBlur)), &second);

    EXPECT_EQ(RegisterObject(wxS("replace"), wxS("blur"), nullptr), &second);
    EXPECT_EQ(LookupObject(wxS("replace"), wxS("blur"), wxCLASSINFO(TestBlur)), nullptr);
    // Removing an entry that is already gone is harmless and returns null.
    EXPECT_EQ(RegisterObject(wxS("replace"), wxS("blur"), nullptr), nullptr);
}

TEST(ObjectDirectoryTest, LookupChecksTheClass)
{
    TestBlur blur;
    Registration reg(wxS("lookup/blur"), &blur);
    TestBlur inner;
    Registration innerReg(wxS("lookup/dir/inner"), &inner);

    struct Case { const char* path; wxClassInfo* classInfo; bool found; };
    // A lookup succeeds if the object is of the given class or derived from it. A null class finds
    // nothing, and directories are not handed out even when their own class is asked for.
    const Case cases[] = {
        {"lookup/blur", wxCLASSINFO(TestBlur), true},
        {"lookup/blur", wxCLASSINFO(TestEffect), true},   // a base class
        {"lookup/blur", wxCLASSINFO(NamedObject), true},
        {"lookup/blur", wxCLASSINFO(wxObject), true},
        {"lookup/blur", wxCLASSINFO(TestGradient), false}, // unrelated
        {"lookup/blur", nullptr, false},
        {"lookup/dir", wxCLASSINFO(wxObject), false},      // a directory, whatever the class
        {"lookup/dir", wxCLASSINFO(ObjectDirectory), false},
        {"lookup", wxCLASSINFO(ObjectDirectory), false},
        {"lookup/missing", wxCLASSINFO(wxObject), false},
        {"lookup/blur/deeper", wxCLASSINFO(wxObject), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookupObject(c.path, c.classInfo) != nullptr, c.found) << c.path;
}

TEST(ObjectDirectoryTest, ObjectNames)
{
    TestBlur unregistered;
    // The text "none" stands both for an object that isn't registered and for a null pointer.
    EXPECT_EQ(GetObjectName(&unregistered), wxS("none"));
    EXPECT_EQ(GetObjectName(nullptr), wxS("none"));

    TestBlur style;
    Registration reg(wxS("calendar-test/cal1"), &style);
    EXPECT_EQ(GetObjectName(&style), wxS("cal1"));
    // The object checked as unregistered above now gets an entry five levels deep; its name is the
    // last part alone, "leaf".
    Registration deep(wxS("names/a/b/c/leaf"), &unregistered);
    EXPECT_EQ(GetObjectName(&unregistered), wxS("leaf"));
}

TEST(ObjectDirectoryTest, ObjectsByType)
{
    // Needs a class that no test registers, as the search covers the whole process-wide tree.
    EXPECT_TRUE(GetObjectsByType(wxCLASSINFO(TestNeverRegistered)).empty());
    EXPECT_TRUE(GetObjectsByType(nullptr).empty());

    TestGradient linear;
    TestGradient radial;
    TestBlur blur;
    Registration a(wxS("bytype-1/linear"), &linear);
    Registration b(wxS("bytype-2/sub/radial"), &radial);
    Registration c(wxS("bytype-1/blur"), &blur);

    std::vector<wxObject*> gradients = GetObjectsByType(wxCLASSINFO(TestGradient));
    ASSERT_EQ(gradients.size(), 2u);
    // Either order is accepted, so callers shouldn't rely on the sequence of the result.
    EXPECT_TRUE((gradients[0] == &linear && gradients[1] == &radial)
                || (gradients[0] == &radial && gradients[1] == &linear));
    // Asking for a base class finds the derived TestBlur. The exact match holds only while other
    // tests leave no effects registered.
    EXPECT_EQ(GetObjectsByType(wxCLASSINFO(TestEffect)), std::vector<wxObject*>({&blur}));
    EXPECT_TRUE(GetObjectsByType(wxCLASSINFO(ObjectDirectory)).empty())
        << "directories never enter the list";
}

TEST(ObjectDirectoryTest, CreateObjectOfClass)
{
    // The second argument is the class that the result must derive from; TestBlur does so through
    // TestEffect.
    std::unique_ptr<wxObject> blur = CreateObjectOfClass(wxS("TestBlur"), wxCLASSINFO(TestEffect));
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->IsKindOf(wxCLASSINFO(TestBlur)));
    EXPECT_NE(CreateObjectOfClass<NamedObject>(wxS("TestGradient")), nullptr);

    // Unknown names, classes with another base and classes without a creator all end in null, so a
    // caller needs one check only.
    EXPECT_EQ(CreateObjectOfClass(wxS("NoSuchClass"), wxCLASSINFO(wxObject)), nullptr);
    EXPECT_EQ(CreateObjectOfClass(wxS("TestGradient"), wxCLASSINFO(TestEffect)), nullptr)
        << "wrongly based";
    EXPECT_EQ(CreateObjectOfClass(wxS("TestEffect"), wxCLASSINFO(NamedObject)), nullptr)
        << "not creatable by name";
    EXPECT_EQ(CreateObjectOfClass(wxS("NamedObject"), wxCLASSINFO(wxObject)), nullptr);
    EXPECT_EQ(CreateObjectOfClass(wxS("TestBlur"), nullptr), nullptr);

    std::unique_ptr<wxObject> directory =
        CreateObjectOfClass(wxS("ObjectDirectory"), wxCLASSINFO(wxObject));
    ASSERT_NE(directory, nullptr);
    // The cast relies on the class name asked for above. A directory made this way starts empty,
    // so any name gives null.
    EXPECT_EQ(static_cast<ObjectDirectory*>(directory.get())->Get(wxS("x")), nullptr);
}

namespace {

// Writes each callback as a line such as "enter sub", so that order and nesting can be compared as
// one list.
class RecordingVisitor : public ObjectVisitor {
public:
    std::vector<std::string> events;

    void VisitObject(const wxString& name, wxObject*) override { Record("visit", name); }
    void EnterDirectory(const wxString& name, ObjectDirectory*) override { Record("enter", name); }
    void LeaveDirectory(const wxString& name, ObjectDirectory*) override { Record("leave", name); }

private:
    void Record(const char* what, const wxString& name)
    {
        events.push_back(std::string(what) + " " + std::string(name.utf8_str().data()));
    }
};

} // namespace

TEST(ObjectDirectoryTest, VisitingOneDirectory)
{
    // A private directory, so the walk sees only this test's entries.
    ObjectDirectory top;
    ObjectDirectory sub;
    TestBlur blur;
    TestGradient gradient;
    // Put stores the address of a local directory; sub can still be filled afterwards, and the
    // walk sees the later entry.
    top.Put(wxS("sub"), &sub);
    sub.Put(wxS("blur"), &blur);
    RecordingVisitor visitor;
    top.Accept(visitor);
    EXPECT_EQ(visitor.events, std::vector<std::string>({"enter sub", "visit blur", "leave sub"}));

    // Put returns the object formerly under that name, here none, and Remove returns the one it
    // took out.
    EXPECT_EQ(top.Put(wxS("g"), &gradient), nullptr);
    EXPECT_EQ(top.Remove(wxS("g")), &gradient);
    EXPECT_EQ(top.Remove(wxS("g")), nullptr);
    EXPECT_EQ(top.Get(wxS("sub")), &sub);

    // The whole tree is framed by the root with the empty name.
    RecordingVisitor whole;
    VisitObjectDirectory(whole);
    // What other tests left in the tree is unknown, so only the frame is checked: the root's enter
    // and leave make at least two events.
    ASSERT_GE(whole.events.size(), 2u);
    EXPECT_EQ(whole.events.front(), "enter ");
    EXPECT_EQ(whole.events.back(), "leave ");

    // The output isn't checked; the call just has to get through the tree.
    DumpObjectDirectory();
}
