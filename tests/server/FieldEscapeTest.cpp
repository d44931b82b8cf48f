// Undoing the program's backslash escaping, byte for byte.
#include <gtest/gtest.h>

#include "server/CatalogueTestClient.h"
#include "server/FieldEscape.h"
#include "server/FormFields.h"

using zircon::server::unescapeField;

// The input holds each of the 256 byte values once, so every branch of escapeField must be undone
// exactly.
TEST(FieldEscape, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const auto back = unescapeField(zircon::test::escapeField(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(FieldEscape, SequencesTheProgramNeverWritesAreRefused)
{
    // Each case is a lone or trailing backslash, a digit above 6, or an escape letter escapeField
    // never writes.
    for (const char* bad : {"\\", "a\\", "\\7", "\\x41", "\\N", "\\ "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(unescapeField(bad).has_value());
    }
    EXPECT_EQ(unescapeField("a\\r\\nb\\\"\\?").value(), "a\r\nb\"?");
}

TEST(FormFields, DecodesPercentAndPlusAndKeepsTheFirstOfARepeatedName)
{
    // %D0%AF is the UTF-8 of Я; "flag" has no '=' and still reads as an empty value; the second
    // "a" is ignored.
    const auto form = zircon::server::FormFields::parse("a=1+2%2B3&b=%D0%AF&a=second&empty=&flag");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(*form->find("a"), "1 2+3");
    EXPECT_EQ(*form->find("b"), "Я");
    EXPECT_EQ(*form->find("empty"), "");
    EXPECT_EQ(*form->find("flag"), "");
    EXPECT_EQ(form->find("missing"), nullptr);
    for (const char* bad : {"a=%", "a=%4", "a=%zz"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(zircon::server::FormFields::parse(bad).has_value());
    }
}
