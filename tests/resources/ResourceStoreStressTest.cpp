/*
 * Stresses the resource store in two ways: with several threads reading one archive at once, and
 * with thousands of loads from randomly damaged archives. Each test builds an archive in memory,
 * puts it in the install directory as "resource.db" and then asks only through the ResourceStore
 * functions. The loaded state is shared by the whole process, so the damage loop resets the store
 * and sets the directory again before each load.
 */
#include "tests/resources/StoreTestBase.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using fixtures::ReadAll;
using fixtures::ResourceArchiveBuilder;

std::string Key(int i)
{
    return "img" + std::to_string(i);
}

using ResourceStoreThreadTest = StoreTestBase;

// The book loader reads entries and makes clip-art on its thread while the
// GUI thread decodes bitmaps it meets for the first time: all of them
// position the one archive stream.
TEST_F(ResourceStoreThreadTest, WorkersReadEntriesWhileTheGuiThreadDecodesBitmaps)
{
    // Each key is asked for once, so every GetBitmap call below is a first-time decode that has to
    // read the archive.
    constexpr int kImages = 150;
    constexpr int kReads = 1000;
    std::string images = "<Images>";
    ResourceArchiveBuilder archive;
    for (int i = 0; i < kImages; ++i) {
        // Widths run from 8 to 12, so image 7 is 10 pixels wide. The blue value is i itself and
        // fits a byte, because i stays below 150.
        images += "<Image name=\"" + Key(i) + "\">images/" + Key(i) + ".png</Image>";
        archive.Entry("images/" + Key(i) + ".png",
                      fixtures::MakeSolidPng(8 + i % 5, 8, 10, 20, (unsigned char)i));
    }
    // Workers compare this entry in full, so a short read or bytes from another entry count as a
    // failure.
    const std::string blob(20000, 'b');
    archive.Section("Images", images + "</Images>")
        .Section("Graphics",
                 "<Graphics><Graphic name=\"g\" displayName=\"G\">g.svg</Graphic></Graphics>")
        .Entry("g.svg", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>")
        .Entry("data/blob.bin", blob);
    WriteArchive(archive);
    // The tables are loaded here, before a second thread exists. A fatal assertion also has to
    // come before the threads start: it returns from the test, and destroying a thread that was
    // not joined ends the process.
    ASSERT_TRUE(ResourceStore::IsValid());

    std::atomic<int> failures{0};
    // As the book loader does: raw entries and clip-art.
    auto worker = [&failures, &blob] {
        for (int i = 0; i < kReads; ++i) {
            const auto stream = ResourceStore::OpenStream("data/blob.bin");
            // The null check comes first, so a missing stream counts as one failure and is never
            // dereferenced.
            if (!stream || ReadAll(*stream) != blob)
                ++failures;
            if (!ResourceStore::CreateGraphic("g"))
                ++failures;
        }
    };
    std::thread first(worker);
    std::thread second(worker);
    int decoded = 0;
    for (int i = 0; i < kImages; ++i) {
        const wxBitmap& bitmap = ResourceStore::GetBitmap(Key(i));
        // A failed decode gives the 32 pixel wide placeholder, which matches none of the expected
        // widths and so is not counted.
        decoded += bitmap.GetWidth() == 8 + i % 5 ? 1 : 0;
    }
    // Both joins come before the counter is read, and before `failures` and `blob`, which the
    // workers hold by reference, go out of scope.
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(decoded, kImages);
}

// Seeded byte flips and truncations of a complete client archive and of its
// "resource.xml": whatever the damage, loading and every lookup end without
// a fault (the sanitizers watch) and give either a value or the not-found
// answer.
TEST_F(ResourceStoreThreadTest, DamagedArchivesNeverFault)
{
    ResourceArchiveBuilder base;
    base.Section("Images",
                 "<Images><Image name=\"a\">images/a.png</Image>"
                 "<Image name=\"b\">images\\b.png</Image></Images>")
        .Section("Shapes",
                 "<Shapes><Shape name=\"o\" displayName=\"O\" interior=\"i.svg\" colored=\"1\">"
                 "s.svg</Shape></Shapes>")
        .Section("Graphics", "<Graphics><Graphic name=\"g\" displayName=\"G\">s.svg</Graphic></Graphics>")
        .Section("Fonts",
                 "<Fonts defaultName=\"Sans\" defaultSize=\"12\"><Font bold=\"false\""
                 " filename=\"f.ttf\">Sans</Font></Fonts><FontMappings><FontMapping alias=\"V\""
                 " font=\"Sans\" scale=\"90\"/></FontMappings>")
        .Entry("images/a.png", fixtures::MakeSolidPng(5, 5, 1, 2, 3))
        .Entry("images/b.png", fixtures::MakeSolidPng(4, 4, 9, 9, 9), true)
        .Entry("s.svg", "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>");
    // Damage to the archive bytes tests the reading of the container. Damage to the XML alone,
    // packed into a sound archive, gets through to the parser.
    const std::string archiveBytes = base.Bytes();
    const std::string xml = base.BuildResourceXml();

    // The fixed seed repeats the same damage on every start, so a failing run can be reproduced.
    std::mt19937 random(20240611);
    // The bytes are taken by value, so every run starts from undamaged input.
    auto mutate = [&random](std::string bytes) {
        std::uniform_int_distribution<int> choice(0, 3);
        // For empty input size() - 1 would wrap round to the largest size_t.
        if (bytes.empty())
            return bytes;
        std::uniform_int_distribution<size_t> position(0, bytes.size() - 1);
        // One call in four truncates. The kept length runs from 0 to size - 1, so at least one
        // byte is lost and an empty file is possible.
        if (choice(random) == 0)
            return bytes.substr(0, position(random));
        // Gives 1, 4, 7 or 10 flips of a single bit. With more than one, the same bit can be hit
        // twice and is then restored.
        const int flips = 1 + choice(random) * 3;
        for (int i = 0; i < flips; ++i)
            bytes[position(random)] ^= char(1 << (random() % 8));
        return bytes;
    };

    constexpr int kRuns = 3000;
    int valid = 0;
    for (int run = 0; run < kRuns; ++run) {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        std::string bytes;
        // Even runs damage the archive, odd runs the XML, 1500 of each.
        if (run % 2 == 0) {
            bytes = mutate(archiveBytes);
        } else {
            // Works on a copy, so damage does not pile up in `base`.
            ResourceArchiveBuilder damaged = base;
            bytes = damaged.ResourceXml(mutate(xml)).Bytes();
        }
        ASSERT_TRUE(WriteFileBytes(dir_.File("resource.db"), bytes));

        valid += ResourceStore::IsValid() ? 1 : 0;
        ResourceStore::GetString("hello");
        ResourceStore::GetColour("red");
        // Holds however bad the archive is, since a failed lookup gives the placeholder and that
        // is a valid bitmap too.
        EXPECT_TRUE(ResourceStore::GetBitmap("a").IsOk());
        EXPECT_TRUE(ResourceStore::GetBitmap("b").IsOk());
        if (const auto stream = ResourceStore::OpenStream("s.svg"))
            ReadAll(*stream);
        ResourceStore::CreateShape("o");
        ResourceStore::CreateGraphic("g");
        for (const wxString& key : ResourceStore::GetShapes())
            EXPECT_FALSE(key.empty());
        if (const ExportOptions* options = ResourceStore::GetExportOptions()) {
            EXPECT_LE(options->GetMethodCount(), 3);
        }
        if (const Mandant* mandant = ResourceStore::GetMandant()) {
            // IsNull is true for an empty wxString, so a client that is handed out must have a
            // name.
            EXPECT_FALSE(mandant->GetName().IsNull());
        }
    }
    // The damage must leave some archives intact and break others.
    EXPECT_GT(valid, kRuns / 20);
    EXPECT_LT(valid, kRuns);
}

} // namespace
