// A document text whose line a reader would take for the end of its block is refused on save:
// the check on a whole text must find exactly the lines the file will hold.
#include "scripts/DocumentBlocks.h"

#include "core/DocumentLines.h"

#include <gtest/gtest.h>

using namespace velumo;

TEST(BlockEnd, TextCheckFindsWhatTheFileLinesWouldHold)
{
    const QString texts[] = {
            QStringLiteral("FEOP"),       QStringLiteral("feop"),
            QStringLiteral("N1\r\nfEoP"), QStringLiteral("N1\rFEOP\r\n"),
            QStringLiteral("FEOPX"),      QStringLiteral("FEO"),
            QStringLiteral("N1\nFEOP"),   QStringLiteral("FEOP\n"),
            QStringLiteral(" FEOP"),      QStringLiteral("EDSC"),
            QStringLiteral("ED\u017fC"),  QStringLiteral("EOJB job"),
            QStringLiteral("eojb"),       QStringLiteral("\u00e9\r\n\r\nEOJ"),
            QStringLiteral("N1\r\n\r\n"), QString(),
            QStringLiteral("FE\u00f6P"),  QStringLiteral("\r\rEDSC\r"),
    };
    const QString tags[] = {QStringLiteral("FEOP"), QStringLiteral("EDSC"), QStringLiteral("EOJB")};
    // The rule in its plainest form: a file line whose capitals are, or begin with, the tag.
    const auto reference = [](const QString &text, const QString &tag, bool startOnly) {
        for (const QString &line : DocumentLines::split(text)) {
            const QString upper = line.toUpper();
            if (startOnly ? upper.startsWith(tag) : upper == tag)
                return true;
        }
        return false;
    };
    for (const QString &text : texts) {
        for (const QString &tag : tags) {
            for (const bool startOnly : {false, true}) {
                SCOPED_TRACE(text.toStdString() + " / " + tag.toStdString()
                             + (startOnly ? " at the start" : " as the whole line"));
                const bool expected = reference(text, tag, startOnly);
                EXPECT_EQ(DocumentBlocks::textEndsBlockEarly(text, tag, startOnly), expected);
                EXPECT_EQ(
                        DocumentBlocks::endsBlockEarly(DocumentLines::split(text), tag, startOnly),
                        expected);
            }
        }
    }
    // The long s is an s in capitals: that line would end the block.
    EXPECT_TRUE(DocumentBlocks::textEndsBlockEarly(QStringLiteral("ED\u017fC"),
                                                   QStringLiteral("EDSC"), false));
    EXPECT_TRUE(DocumentBlocks::textEndsBlockEarly(QStringLiteral("N1\rfeop"),
                                                   QStringLiteral("FEOP"), false));
    EXPECT_TRUE(DocumentBlocks::textEndsBlockEarly(QStringLiteral("N1\nFEOP"),
                                                   QStringLiteral("FEOP"), false))
            << "a lone LF ends a line for the readers";
}
