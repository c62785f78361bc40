/*
 * Puts files on the loopback server, lists them, and runs the update on a temporary installation
 * inside the test process. Serve() gives the entries that ListXml() turns into a list; RunList()
 * starts a run on such a list and pumps events until the recorder has heard its end. What the run
 * reports lands in the Installation's public fields, which the next run resets. The network layer,
 * the client configuration and the temporary folder belong to the process, so all tests of a
 * binary share them.
 */
#include "tests/updater/UpdaterTestSupport.h"

#include "foundation/FileMD5.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/TempFolder.h"
#include "transfer/TransferSetup.h"
#include "resources/ResourceStore.h"
#include "tests/support/EventPump.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "updater/UpdateRun.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <sys/stat.h>

#include <cstdlib>

#include <atomic>

namespace updater_test {

namespace {

// The temporary folder of this binary: downloads left behind show there
// alone, whatever other programs do in the system's temporary folder.
class PrivateTempFolder : public testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp() writes the folder's name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/vellora-updater-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        setenv("TMPDIR", pattern, 1);
        // Stops here if another folder is in use: DownloadLeftovers() would then count the files
        // of other programs.
        ASSERT_EQ(GetTempDirectory(), folder + "/");
    }
    void TearDown() override { DeleteDirectoryTree(folder); }

private:
    std::string folder;
};

// Registered during static initialisation, so SetUp() runs before the first test. GoogleTest owns
// and deletes the object.
testing::Environment* const g_tempFolder =
    testing::AddGlobalTestEnvironment(new PrivateTempFolder);

} // namespace

const char kNetFail[] = "Download fehlgeschlagen";
const char kCheckFail[] = "Datei beschädigt";

std::string Md5Of(const std::string& bytes)
{
    // GetFileMD5() reads from a path, so the bytes take a detour through a file.
    ScopedTempDir dir;
    return GetFileMD5(wxString::FromUTF8(dir.Write("f", bytes))).ToStdString();
}

std::string ListXml(const std::vector<ListedFile>& files, const std::string& platform,
                    const std::vector<std::string>& sizeTexts)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Updates><Update platform=\"" +
                      platform + "\"><Description>neu</Description>";
    for (size_t i = 0; i < files.size(); ++i) {
        const ListedFile& file = files[i];
        // With sizeTexts {"", "x"}, file 0 keeps its real size, file 1 says "x", and later files
        // keep theirs.
        const bool sizeGiven = i < sizeTexts.size() && !sizeTexts[i].empty();
        std::string src;
        // Only "&" in the source is escaped; the other values go in as they are and must not
        // contain XML special characters.
        for (char c : file.src)
            src += c == '&' ? std::string("&amp;") : std::string(1, c);
        xml += "<File src=\"" + src + "\" dst=\"" + file.dst + "\" size=\"" +
               (sizeGiven ? sizeTexts[i] : std::to_string(file.size)) +
               "\" executable=\"" +
               (file.executable ? "true" : "false") + "\" md5=\"" + file.md5 + "\"/>";
    }
    return xml + "</Update></Updates>";
}

ListedFile Serve(const std::string& dst, const std::string& bytes, bool executable)
{
    // Each call gets a new name (u1, u2, ...), so serving the same `dst` twice never overwrites
    // the earlier file.
    static std::atomic<unsigned> counter{0};
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    const std::string name = "u" + std::to_string(++counter);
    WriteFileBytes(server.FilesRoot() + "/" + name, bytes);
    return {server.Url("files/" + name), dst, Md5Of(bytes), static_cast<unsigned>(bytes.size()),
            executable};
}

Installation::Installation()
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    std::string mandant = fixtures::kTestMandant;
    const std::string defaultUrl = "http://127.0.0.1:1/update";
    // If the fixture no longer contains this URL, find() gives npos and replace() throws, so the
    // mismatch cannot pass unnoticed.
    mandant.replace(mandant.find(defaultUrl), defaultUrl.size(), server.Url("update"));
    fixtures::ResourceArchiveBuilder archive;
    archive.Section("Mandant", mandant)
        .Section("Strings", std::string("<Strings><String name=\"update-netfail\">") + kNetFail +
                                "</String><String name=\"update-checkfail\">" + kCheckFail +
                                "</String></Strings>");
    // EXPECT, because GoogleTest's ASSERT macros return from the function and do not compile in a
    // constructor.
    EXPECT_TRUE(archive.Write(dir.File("resource.db")));
    // The configuration is read once per process: every installation of
    // this binary has the same one, so the first stands for all.
    ResourceStore::SetInstallDirectory(dir.WxPath());
}

bool Installation::Run(const std::string& listXml)
{
    // The list lies inside the installation here; a read-only installation needs RunList() with a
    // path elsewhere.
    return RunList(Write("list.xml", listXml));
}

namespace {

// Records what a run reports, as its dialog would show it.
class RunRecorder : public UpdateRunListener {
public:
    explicit RunRecorder(Installation& inst) : inst_(inst) {}
    void OnFilesDone(unsigned done, unsigned count) override
    {
        inst_.filesDone.emplace_back(done, count);
    }
    void OnDownloadProgress(const wxString&, int percent) override
    {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    void OnRunEnded(UpdateResult result, const wxString& message) override
    {
        // A run has to report its end exactly once; a second report would replace the first result
        // and message.
        EXPECT_FALSE(ended) << "a second end";
        ended = true;
        inst_.result = result;
        inst_.message = message;
    }
    bool ended = false;

private:
    Installation& inst_;
};

} // namespace

bool Installation::RunList(const std::string& listPath)
{
    // What the updater does before its dialog shows: the transfer layer and
    // the installation's client configuration (read once per process).
    static const bool network = (InitNetwork(), true);
    (void)network;
    EXPECT_TRUE(ResourceStore::IsValid());
    // Cleared first, so that a run that never reports cannot pass with the values of the one
    // before.
    result = UpdateResult::kCancelled;
    message.clear();
    filesDone.clear();
    // Declared before the run, which holds a pointer to it, and therefore destroyed after it.
    RunRecorder recorder(*this);
    UpdateRun run(dir.WxPath(), &recorder);
    EXPECT_TRUE(run.Start(wxString::FromUTF8(listPath)));
    // The time limit turns a run that never ends into a failure instead of a hang.
    EXPECT_TRUE(PumpEventsUntil([&recorder] { return recorder.ended; }, std::chrono::minutes(5)));
    EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
    EXPECT_FALSE(FileExists(listPath)) << "the list is deleted after every run";
    return IsUpdateInPlace(result);
}

std::vector<std::string> DownloadLeftovers()
{
    std::vector<std::string> names;
    wxDir dir(wxString::FromUTF8(GetTempDirectory()));
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        // The private folder's own name has the second prefix too, but it is the folder being
        // searched and so is not found.
        if (name.StartsWith("vlu") || name.StartsWith("vellora-updater-"))
            names.push_back(name.ToStdString());
    }
    return names;
}

int FileMode(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return -1;
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100755 becomes 0755.
    // A failed stat() gives -1, which no mode equals.
    return static_cast<int>(status.st_mode & 07777);
}

} // namespace updater_test
