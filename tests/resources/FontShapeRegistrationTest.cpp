// Font and shape registration lasts for the process, so each case runs the
// probe (FontShapeProbe.cpp) in a fresh process with a fontconfig file of its
// own that lists no system fonts: only a test folder holding DejaVu Serif.

#include "foundation/platform/FontFiles.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using fixtures::ResourceArchiveBuilder;
using fixtures::ZipEntrySpec;

// What the probe printed: kind -> the lines of that kind, in order.
struct ProbeReport {
    // Stays -1 when the pipe or the spawn fails or a signal ends the child. Otherwise it is the
    // exit code: 0 after a full report, 1 when the toolkit can't start, 2 without a folder
    // argument.
    int status = -1;
    std::string output;
    // "alias Verdana|1" is kept under "alias" as "Verdana|1". A kind that was not printed has no
    // key, so at() throws for it; use count() or Find() where a kind may be absent.
    std::map<std::string, std::vector<std::string>> lines;

    // The line of `kind` whose first field is `name`, or "".
    std::string Find(const std::string& kind, const std::string& name) const
    {
        const auto found = lines.find(kind);
        if (found == lines.end())
            return "";
        for (const std::string& line : found->second) {
            // The bar is part of the comparison, so "DejaVu Sans" does not match the line of
            // "DejaVu Sans Mono".
            if (line.compare(0, name.size() + 1, name + "|") == 0)
                return line;
        }
        return "";
    }
};

// Returns "" when the face is not installed, which SetUp turns into a failure. The index is
// fetched because the call wants it and is not used further.
std::string FontFile(const char* face, bool bold)
{
    wxString path;
    int index = 0;
    if (!FindInstalledFontFile(face, bold, false, &path, &index))
        return "";
    return ReadFileBytes(std::string(path.utf8_str()));
}

class FontShapeRegistrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        sans_ = FontFile("DejaVu Sans", false);
        mono_ = FontFile("DejaVu Sans Mono", false);
        serif_ = FontFile("DejaVu Serif", false);
        serifBold_ = FontFile("DejaVu Serif", true);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // four fonts without checking them again.
        ASSERT_FALSE(sans_.empty() || mono_.empty() || serif_.empty() || serifBold_.empty())
            << "fonts-dejavu-core is needed";
        // The archive test tells the regular from the bold serif by data size alone, so equal
        // sizes would make it prove nothing.
        ASSERT_NE(serif_.size(), serifBold_.size());
        dir_.Write("system-fonts/DejaVuSerif.ttf", serif_);
        // DejaVu Serif is the one font in the listed folder, so Sans and Sans Mono are unknown to
        // the probe until it registers them. The cache folder lies in the test directory too.
        dir_.Write("fonts.conf",
                   "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + dir_.File("system-fonts")
                       + "</dir>\n  <cachedir>" + dir_.File("font-cache")
                       + "</cachedir>\n</fontconfig>\n");
    }

    // The words after the folder are passed on as they stand. A caller can therefore put --again
    // in front of the faces, the one place where the probe looks for it.
    ProbeReport RunProbe(const std::string& folder, const std::vector<std::string>& faces)
    {
        std::vector<std::string> arguments = {VELLORA_FONT_PROBE, folder};
        arguments.insert(arguments.end(), faces.begin(), faces.end());
        // These pointers lead into the strings of `arguments`, so they are collected once that
        // vector is complete, and it must stay unchanged until the spawn. posix_spawn finds the
        // end by the null pointer; the same holds for `envp` below.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            // The prefix has 11 characters. An inherited FONTCONFIG_ variable could steer the
            // child to other fonts or leave two values for FONTCONFIG_FILE, so they are dropped
            // before the test's own is added.
            if (std::strncmp(*variable, "FONTCONFIG_", 11) != 0)
                variables.push_back(*variable);
        }
        variables.push_back("FONTCONFIG_FILE=" + dir_.File("fonts.conf"));
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        ProbeReport report;
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return report;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard error is not redirected, so the probe's "no display" and usage messages appear
        // in the test's own output, not in the report.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        // The parent closes its copy of the write end next, before it reads. With that copy open,
        // read would wait for more output even after the child had gone.
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        char block[4096];
        ssize_t count = 0;
        // The pipe is drained before waitpid. A child with more output than the pipe holds would
        // block in its write, while a parent already waiting for its exit would not read.
        while ((count = ::read(pipeEnds[0], block, sizeof block)) > 0)
            report.output.append(block, size_t(count));
        ::close(pipeEnds[0]);
        // Without a child there is nothing to wait for, and the status stays -1.
        if (spawned != 0)
            return report;
        int status = 0;
        ::waitpid(child, &status, 0);
        // A crash or abort of the probe ends up as -1 and so fails the tests' check for 0.
        report.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

        std::istringstream lines(report.output);
        std::string line;
        while (std::getline(lines, line)) {
            // The first space ends the kind; later ones belong to the value, as in "face DejaVu
            // Sans|0|1|1|90". A line without a space stays in `output` alone.
            const size_t space = line.find(' ');
            if (space != std::string::npos)
                report.lines[line.substr(0, space)].push_back(line.substr(space + 1));
        }
        return report;
    }

    // An installation folder: resource.db with the Fonts section (and the
    // shapes), winres.db and winres2.db.
    std::string Install(const std::string& fonts, const std::vector<ZipEntrySpec>& winres,
                        const std::vector<ZipEntrySpec>& winres2,
                        const std::string& shapes = "", const std::vector<ZipEntrySpec>& svgs = {})
    {
        const std::string folder = dir_.File("install/");
        ResourceArchiveBuilder archive;
        archive.Append(fonts).Section("Shapes", shapes);
        for (const ZipEntrySpec& svg : svgs)
            archive.Entry(svg.name, svg.bytes);
        dir_.Write("install/origin.db", "");
        // EXPECT and not ASSERT, because googletest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(archive.Write(folder + "resource.db"));
        EXPECT_TRUE(fixtures::WriteZip(folder + "winres.db", winres));
        EXPECT_TRUE(fixtures::WriteZip(folder + "winres2.db", winres2));
        return folder;
    }

    ScopedTempDir dir_;
    std::string sans_;
    std::string mono_;
    std::string serif_;
    std::string serifBold_;
};

// The alias points to a face that the probe's fontconfig does know, so an unregistered alias can't
// be blamed on a missing target.
const char kMappings[] =
    "<FontMappings><FontMapping alias=\"Verdana\" font=\"DejaVu Serif\" scale=\"100\"/>"
    "</FontMappings>";

TEST_F(FontShapeRegistrationTest, WithoutDefinitionsNoArchiveOpensAndTheDefaultIsStillSet)
{
    const std::string folder =
        Install(std::string("<Fonts defaultName=\"DejaVu Serif\" defaultSize=\"17\"/>") + kMappings,
                {{"DejaVuSans.ttf", sans_}}, {});
    const ProbeReport report = RunProbe(folder, {"DejaVu Sans"});
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_EQ(report.lines.at("archives"), std::vector<std::string>{"0"});
    EXPECT_EQ(report.lines.count("definition"), 0u);
    EXPECT_EQ(report.Find("alias", "Verdana"), "Verdana|0");
    EXPECT_EQ(report.lines.at("default"), std::vector<std::string>{"dejavu serif|17"});
    // The archive's face was never installed.
    EXPECT_EQ(report.Find("face", "DejaVu Sans").substr(0, 18), "DejaVu Sans|0|0|0|");
}

TEST_F(FontShapeRegistrationTest, ADefaultSizeOfZeroSetsNoDefault)
{
    const std::string folder =
        Install("<Fonts defaultName=\"DejaVu Serif\" defaultSize=\"0\"/>", {}, {});
    const ProbeReport report = RunProbe(folder, {});
    ASSERT_EQ(report.status, 0) << report.output;
    // The fallback: the first known face at 12 points.
    EXPECT_EQ(report.lines.at("default"), std::vector<std::string>{"dejavu serif|12"});
}

TEST_F(FontShapeRegistrationTest, ArchiveFontsGoToTheirFirstDefinitionAndBecomeUsableFaces)
{
    // The definitions cover a file named twice, a file in an archive folder asked for without and
    // with that folder, a file present in both archives, and one present in neither. The backslash
    // in "extra\DejaVuSansMono.ttf" comes back as a slash in the report.
    const std::string fonts =
        "<Fonts defaultName=\"DejaVu Sans\" defaultSize=\"15\">"
        "<Font bold=\"false\" italic=\"false\" filename=\"DejaVuSans.ttf\">DejaVu Sans</Font>"
        "<Font bold=\"false\" italic=\"false\" filename=\"DejaVuSans.ttf\">Zweite</Font>"
        "<Font bold=\"false\" italic=\"false\" filename=\"DejaVuSansMono.ttf\">Mono A</Font>"
        "<Font bold=\"false\" italic=\"false\" filename=\"extra\\DejaVuSansMono.ttf\">Mono B</Font>"
        "<Font bold=\"false\" italic=\"false\" filename=\"DejaVuSerif.ttf\">DejaVu Serif</Font>"
        "<Font bold=\"false\" italic=\"false\" filename=\"missing.ttf\">Fehlt</Font>"
        "</Fonts>"
        "<FontMappings><FontMapping alias=\"Verdana\" font=\"DejaVu Sans\" scale=\"100\"/>"
        "</FontMappings>";
    // The first archive holds the bold serif under the regular one's file name, so the size
    // reported for DejaVuSerif.ttf shows which archive supplied the data.
    const std::string folder = Install(
        fonts, {{"DejaVuSans.ttf", sans_}, {"DejaVuSerif.ttf", serifBold_}, {"extra/", ""}},
        {{"extra/DejaVuSansMono.ttf", mono_}, {"DejaVuSerif.ttf", serif_, true}});
    const ProbeReport report = RunProbe(folder, {"DejaVu Sans"});
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_EQ(report.lines.at("archives"), std::vector<std::string>{"2"});
    const std::vector<std::string> definitions = {
        "DejaVuSans.ttf|" + std::to_string(sans_.size()),
        "DejaVuSans.ttf|0", // only the first definition of a file gets its data
        "DejaVuSansMono.ttf|0", // the entry sits in a folder of the archive
        "extra/DejaVuSansMono.ttf|" + std::to_string(mono_.size()),
        "DejaVuSerif.ttf|" + std::to_string(serif_.size()), // the second archive's data
        "missing.ttf|0",
    };
    EXPECT_EQ(report.lines.at("definition"), definitions);

    // Unknown to fontconfig before; afterwards known to the toolkit and drawn
    // by the glyph engine from the archive's bytes.
    const std::string face = report.Find("face", "DejaVu Sans");
    // This has to be fatal: the next line cuts the text at 18 and parses a number there, which
    // throws when the line is missing.
    ASSERT_EQ(face.substr(0, 18), "DejaVu Sans|0|1|1|") << report.output;
    // The probe reports -1 when the face can't be selected and -2 when a glyph is missing, so the
    // limit rules out both, along with a nearly blank drawing.
    EXPECT_GT(std::stoi(face.substr(18)), 50);
    EXPECT_EQ(report.Find("alias", "Verdana"), "Verdana|1");
    EXPECT_EQ(report.lines.at("default"), std::vector<std::string>{"dejavu sans|15"});
}

TEST_F(FontShapeRegistrationTest, ClientShapesRegisterAndReplaceBuiltInOnes)
{
    const std::string svg =
        "<svg viewBox=\"0 0 10 10\"><path d=\"M 0 0 L 10 0 L 5 10 Z\"/></svg>";
    // The two entries that can't be loaded come before "heart" and "rahmen", so the test also
    // shows that a bad entry doesn't stop the ones after it.
    const std::string shapes =
        "<Shapes><Shape name=\"dreieck\" displayName=\"Dreieck\">s/a.svg</Shape>"
        "<Shape name=\"fehlt\" displayName=\"Fehlt\">s/missing.svg</Shape>"
        "<Shape name=\"kaputt\" displayName=\"Kaputt\">s/broken.svg</Shape>"
        "<Shape name=\"heart\" displayName=\"Mein Herz\">s/a.svg</Shape>"
        "<Shape name=\"rahmen\" displayName=\"Rahmen\" interior=\"s\\a.svg\" onTop=\"true\">"
        "s/a.svg</Shape></Shapes>";
    const std::string folder = Install("", {}, {}, shapes,
                                       {{"s/a.svg", svg}, {"s/broken.svg", "<svg><path d=\"A\"/>"}});
    const ProbeReport report = RunProbe(folder, {});
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_EQ(report.Find("shape", "dreieck"), "dreieck|AGGSVGShape|Dreieck");
    EXPECT_EQ(report.Find("shape", "heart"), "heart|AGGSVGShape|Mein Herz");
    // "rahmen" is the entry with the interior and onTop attributes, and it comes out in the border
    // class instead of the plain one.
    EXPECT_EQ(report.Find("shape", "rahmen"), "rahmen|AGGSVGBorderShape|Rahmen");
    EXPECT_EQ(report.Find("shape", "fehlt"), "");
    EXPECT_EQ(report.Find("shape", "kaputt"), "");
    // The other built-in shapes stay.
    EXPECT_NE(report.Find("shape", "ellipse"), "");
    EXPECT_NE(report.Find("shape", "star"), "");
}

// The staged installation's own fonts and shapes.
TEST_F(FontShapeRegistrationTest, TheStagedClientRegistersItsFacesAndShapes)
{
    const ProbeReport report =
        RunProbe(VELLORA_STAGE_DIR, {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"});
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_EQ(report.lines.at("archives"), std::vector<std::string>{"2"});
    for (const std::string& definition : report.lines.at("definition"))
        EXPECT_EQ(definition.find("|0"), std::string::npos) << definition;
    // Known to the toolkit afterwards and drawn from the archives' bytes (the
    // test's fontconfig has DejaVu Serif of its own).
    for (const char* face : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        const std::string line = report.Find("face", face);
        ASSERT_GT(line.size(), std::strlen(face) + 8) << report.output;
        // The text after the name reads "|before|after|memory|pixels". Starting two characters
        // past the name skips the first flag, which is 1 for DejaVu Serif and 0 for the others,
        // and the four characters taken hold the next two.
        EXPECT_EQ(line.substr(std::strlen(face) + 2, 4), "|1|1") << line;
    }
    EXPECT_EQ(report.Find("face", "DejaVu Sans Mono").substr(0, 18), "DejaVu Sans Mono|0");
    EXPECT_EQ(report.Find("alias", "Verdana"), "Verdana|1");
    EXPECT_EQ(report.Find("alias", "EurostileT"), "EurostileT|1");
    EXPECT_EQ(report.lines.at("default"), std::vector<std::string>{"dejavu sans|12"});
    EXPECT_EQ(report.Find("shape", "oval"), "oval|AGGSVGShape|Oval");
    EXPECT_EQ(report.Find("shape", "welle"), "welle|AGGSVGShape|Welle");
    EXPECT_EQ(report.Find("shape", "goldrahmen"), "goldrahmen|AGGSVGBorderShape|Goldrahmen");
    EXPECT_EQ(report.Find("shape", "heart"), "heart|AGGSVGShape|Herz");
}

// A second start-up in one process registers the fonts again, on the same
// store or after a reset: the faces the glyph engine loaded before still draw
// from bytes that stay alive (the sanitizer build fails on freed ones).
TEST_F(FontShapeRegistrationTest, RegisteringAgainKeepsTheBytesTheEngineReads)
{
    const std::vector<std::string> faces = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    std::vector<std::string> arguments = {"--again"};
    arguments.insert(arguments.end(), faces.begin(), faces.end());
    const ProbeReport report = RunProbe(VELLORA_STAGE_DIR, arguments);
    ASSERT_EQ(report.status, 0) << report.output;
    // The map has one key per kind, so this asks whether the second round printed anything and
    // guards the at() below. The number of lines is checked next.
    ASSERT_EQ(report.lines.count("again"), 1u) << report.output;
    ASSERT_EQ(report.lines.at("again").size(), faces.size());
    for (const std::string& face : faces) {
        const std::string first = report.Find("face", face);
        const std::string again = report.Find("again", face);
        ASSERT_FALSE(first.empty() || again.empty()) << report.output;
        // The pixel count is the last field in both kinds of line, so cutting at the last bar
        // works for "face" with its flags and for "again" without them.
        EXPECT_GT(std::stoi(first.substr(first.rfind('|') + 1)), 50) << first;
        EXPECT_GT(std::stoi(again.substr(again.rfind('|') + 1)), 50) << again;
    }
}

} // namespace
