/*
 * Checks the byte block in which a BookDataObject carries a kind and a text, in both directions.
 * SetContent fills an object from values, and the block is then read through GetData and GetSize.
 * SetData takes a block as raw bytes, and GetKind and GetText show what was made of it. Every test
 * creates its own objects, so no content carries over between tests.
 */
#include "document/BookDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> BlockOf(const BookDataObject& object)
{
    const auto* bytes = static_cast<const unsigned char*>(object.GetData());
    return std::vector<unsigned char>(bytes, bytes + object.GetSize());
}

TEST(BookDataObjectTest, BlocksHoldKindLengthTextAndTerminator)
{
    struct Case {
        const char* text; // UTF-8
        int32_t kind;
        // Both numbers are little-endian, 32 bits wide; the length counts UTF-16 units, and four
        // zero bytes follow the text. The size is thus 12 + 2n: 18 bytes for "abc".
        std::vector<unsigned char> block;
    };
    const Case cases[] = {
        {"", 3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"abc", 2, {2, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0}},
        {"\xC3\xA4", -1, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xE4, 0, 0, 0, 0, 0}},
        // outside the basic plane: a surrogate pair, so n counts two units
        {"\xF0\x9F\x93\xB7", 6, {6, 0, 0, 0, 2, 0, 0, 0, 0x3D, 0xD8, 0xF7, 0xDC, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BookDataObject object;
        object.SetContent(c.kind, wxString::FromUTF8(c.text));
        EXPECT_EQ(BlockOf(object), c.block);
        EXPECT_EQ(object.GetKind(), c.kind);
        EXPECT_EQ(object.GetText(), wxString::FromUTF8(c.text));
    }
}

TEST(BookDataObjectTest, EmptyAndReplacedContent)
{
    BookDataObject object;
    EXPECT_EQ(object.GetSize(), 0u);
    EXPECT_EQ(object.GetKind(), 0);
    EXPECT_EQ(object.GetText(), "");

    // The longer text goes first, so leftovers of it would show in the size: "blau" needs 12 + 2 *
    // 4 = 20 bytes.
    object.SetContent(2, "/home/anna/Bilder/urlaub-mit-langem-namen.jpg");
    object.SetContent(4, "blau");
    EXPECT_EQ(object.GetSize(), 20u);
    EXPECT_EQ(object.GetKind(), 4);
    EXPECT_EQ(object.GetText(), "blau");
}

TEST(BookDataObjectTest, OneFormatForEveryObjectOfTheProcess)
{
    BookDataObject first;
    BookDataObject second;
    // Compares addresses: both calls must return the same object, not just equal ones.
    EXPECT_EQ(&BookDataObject::GetBookDataFormat(), &BookDataObject::GetBookDataFormat());
    EXPECT_EQ(first.GetFormat(), second.GetFormat());
    EXPECT_EQ(first.GetFormat().GetId(), "de.ostrandt.vellora.data");
}

// A drop may deliver any bytes from another program: a length field that
// does not fit the block must not read past its end.
TEST(BookDataObjectTest, MalformedBlocksReadAsNothing)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> block;
        int32_t kind;
        const char* text;
    };
    // Twelve bytes is the minimum. The huge length would wrap in 32-bit arithmetic: 12 + 2 *
    // 0xFFFFFFFF becomes 10, which seems to fit the 14 bytes given. Surplus bytes are ignored, and
    // a lone surrogate reads as U+FFFD while the kind survives.
    const Case cases[] = {
        {"shorter than a header", {2, 0, 0, 0, 0, 0, 0, 0}, 0, ""},
        {"eleven bytes", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, ""},
        {"length beyond the block", {2, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 0, 0, 0, 0}, 0, ""},
        {"huge length", {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0, 0, 0}, 0, ""},
        {"longer than needed", {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 9, 9}, 2, "a"},
        {"lone surrogate", {2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0xD8, 0, 0, 0, 0}, 2, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookDataObject object;
        // Earlier content makes a rejected block visible: kind 3 and its text must give way to 0
        // and empty, although SetData still returns true.
        object.SetContent(3, "vorher");
        ASSERT_TRUE(object.SetData(c.block.size(), c.block.data()));
        EXPECT_EQ(object.GetKind(), c.kind);
        EXPECT_EQ(object.GetText(), wxString::FromUTF8(c.text));
    }
}

} // namespace
