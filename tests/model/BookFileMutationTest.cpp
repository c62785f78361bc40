// Damaged book files: seeded byte flips, hostile numbers and truncations of
// the hand-written book files and of the demo books the build writes, read
// through the book file reader. No run may crash or trip a sanitizer, and
// once each run's book is released no node of the book model may be left
// alive.

#include "foundation/StatefulParser.h"
#include "model/BookFactory.h"
#include "model/BookNode.h"
#include "model/BookParser.h"
#include "render/BuiltinObjects.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "tests/model/ScopedDemoProcess.h"
#include "tests/support/BookFileFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tools/DemoBookBuilder.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A copy of `text` with one seeded change: a few bytes replaced, a number
// made hostile, or the end cut off.
std::string Mutate(const std::string& text, std::mt19937& random)
{
    std::string mutated = text;
    if (mutated.empty())
        return mutated;
    auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
    static const char kBytes[] = "<>/\"='&;:0123456789-\\ \xC3\xFF";
    switch (random() % 4) {
    case 0: {
        const int count = 1 + int(random() % 4);
        for (int i = 0; i < count; ++i)
            mutated[at(mutated.size())] = char(random() % 256);
        break;
    }
    case 1: {
        const int count = 1 + int(random() % 4);
        for (int i = 0; i < count; ++i)
            mutated[at(mutated.size())] = kBytes[at(sizeof kBytes - 1)];
        break;
    }
    case 2: {
        // A number somewhere becomes one the model cannot take as it is.
        static const char* const kNumbers[] = {"4294967295", "4000000000", "-1", "0",
                                               "2147483648", "-2147483648", "99999999999"};
        const size_t from = mutated.find_first_of("0123456789", at(mutated.size()));
        if (from == std::string::npos)
            break;
        const size_t to = mutated.find_first_not_of("0123456789", from);
        mutated.replace(from, (to == std::string::npos ? mutated.size() : to) - from,
                        kNumbers[at(sizeof kNumbers / sizeof kNumbers[0])]);
        break;
    }
    default:
        mutated.resize(at(mutated.size()));
        break;
    }
    return mutated;
}

class BookFileMutationTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltinObjects();
        factory_ = MakeTestBookFactory(&images_);
    }

    // Reads `bytes`; the book, if any, is released before this returns.
    void ReadAndRelease(const std::string& bytes)
    {
        BookParser reader(factory_.get());
        reader.SetBookPath("/vellora-mutation/buch.vl");
        StatefulParser parser(&reader);
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        if (parser.Parse(stream)) {
            RefPtr<Book> book = reader.GetBook();
            if (book) {
                EXPECT_EQ(1u, reader.GetErrors().GetCount());
            }
        }
    }

    // `runs` seeded mutations of each source; the live-node count is back
    // at its start after every read.
    void MutateAndRead(const std::vector<std::string>& sources, int runs, unsigned seed)
    {
        const int baseline = BookNode::GetInstanceCount();
        std::mt19937 random(seed);
        for (const std::string& source : sources) {
            ASSERT_FALSE(source.empty());
            for (int run = 0; run < runs; ++run) {
                const std::string mutated = Mutate(source, random);
                ReadAndRelease(mutated);
                ASSERT_EQ(baseline, BookNode::GetInstanceCount()) << "run " << run << ":\n"
                                                                  << mutated;
            }
            images_.Clear();
        }
    }

    RecordingImageFactory images_;
    std::unique_ptr<BookFactory> factory_;
};

TEST_F(BookFileMutationTest, DamagedFilesNeitherCrashNorLeaveNodes)
{
    std::vector<std::string> sources;
    for (const char* name : {"version1.vl", "version2.vl", "windows.vl"})
        sources.push_back(ReadFileBytes(std::string(VELLORA_MODEL_FIXTURES) + name));
    MutateAndRead(sources, 800, 20261215);
}

// The demo books are real products of the staged demo client: every kind of
// box, covers, spines, calendars and customer data, in the form the writer
// gives them.
TEST_F(BookFileMutationTest, DamagedDemoBooksNeitherCrashNorLeaveNodes)
{
    const ScopedDemoProcess demo;
    ASSERT_TRUE(demo.IsOk());
    factory_ = std::make_unique<BookFactory>(LoadPageLayouts(1), 1, "hash", "Vellora Fotobuch",
                                             &images_);
    std::vector<std::string> sources;
    for (const DemoBookBuilder::Entry& entry : DemoBookBuilder::GetDemoBooks()) {
        sources.push_back(ReadFileBytes(std::string(VELLORA_DEMO_BOOKS_DIR) + "/" + entry.fileName));
        // Unharmed, each is a book.
        BookParser reader(factory_.get());
        StatefulParser parser(&reader);
        wxMemoryInputStream stream(sources.back().data(), sources.back().size());
        ASSERT_TRUE(parser.Parse(stream)) << entry.fileName;
        EXPECT_TRUE(reader.GetBook()) << entry.fileName << "\n"
                                    << reader.GetErrors().GetText().utf8_str().data();
    }
    MutateAndRead(sources, 100, 20261216);
}

} // namespace
