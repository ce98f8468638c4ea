#include "core/TextFieldReader.h"

#include "CoreFixture.h"

namespace velumo::testing {
namespace {

class TextFieldReaderTest : public CoreFixture
{};

// The field a header search stops at: the first that begins with the tag, in any case, quoted
// or not, and in the language's code page; the fields before it are passed over, whatever bytes
// they hold.
TEST_F(TextFieldReaderTest, SearchStopsAtTheFirstFieldBeginningWithTheTag)
{
    const struct
    {
        const char *name;
        const char *language;
        QByteArray head;
        QString found; // empty: the head ends first
        QString after; // the field read next
    } cases[] = {
            {"past other fields", "EN", "Idntmcq, Desc\r\nTitlSet\r\nMcNaX", "TitlSet", "McNaX"},
            {"any case", "EN", "a\ntITLe\nb", "tITLe", "b"},
            {"quoted, with its comma", "EN", "a,\"Titl, two\" dropped,b", "Titl, two", "b"},
            {"shorter than the tag", "EN", "Tit,Ti\r\n", "", ""},
            {"none", "EN", "Desc,EDsc\r\n", "", ""},
            // A Windows-1252 letter does not stand for the plain one it looks like.
            {"accented letter", "EN", "T\xcdTL,TITL\xe9", QStringLiteral("TITL\u00e9"), ""},
            // Shift-JIS: a double-byte character whose second byte is a letter is passed over,
            // and the field found is decoded.
            {"shift-jis", "JP", "\x83TITL,Titl\x83\x65", QStringLiteral("Titl\u30c6"), ""},
    };
    for (const auto &c : cases) {
        Trnx::values().sLanguageCode = QLatin1String(c.language);
        TextFieldReader fields(c.head);
        const Result<QString> found = fields.nextStartingWith("TITL");
        if (c.found.isEmpty()) {
            ASSERT_FALSE(found) << c.name;
            EXPECT_EQ(found.error().number, 62) << c.name;
            EXPECT_TRUE(fields.atEnd()) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(*found, c.found) << c.name;
        const Result<QString> after = fields.next();
        EXPECT_EQ(after ? *after : QString(), c.after) << c.name;
    }
}

} // namespace
} // namespace velumo::testing
