// The reader finds a file's lines as it goes: it must give the lines, items and end that
// cutting the whole text at its line feeds gives.
#include "params/ParamFileText.h"

#include <gtest/gtest.h>

namespace {

// The file's lines in their plainest form: cut at each line feed, a CR before it dropped, and
// an empty last piece (the text ended with its line end) no line.
QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(ParamFileReader, GivesTheLinesOfTheWholeTextCutAtItsLineFeeds)
{
    const QString texts[] = {
            QString(),
            QStringLiteral("\r\n"),
            QStringLiteral("\r"),
            QStringLiteral("\n\n"),
            QStringLiteral("one"),
            QStringLiteral("one\r\ntwo\r\n"),
            QStringLiteral("one\ntwo"),
            QStringLiteral("one\r\n\r\n\r\nthree\r\n\r\n"),
            QStringLiteral("one\n\r"),
            QStringLiteral("one\r\r\ntwo\rstill two\r\n"),
            QStringLiteral("a, b ,c\r\n,\r\nlast,"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QStringList expected = linesOf(text);
        ParamFileReader file(text);
        QStringList read;
        while (!file.Eof())
            read << file.LineInput();
        EXPECT_EQ(read, expected);
        // Past the end every read is an empty line.
        EXPECT_EQ(file.LineInput(), QString());
        EXPECT_TRUE(file.Eof());
    }
}

TEST(ParamFileReader, ItemsRunToTheCommaOrTheLineEnd)
{
    ParamFileReader file(QStringLiteral(" 1A , 2\r\nlast line\r\n"));
    EXPECT_EQ(file.InputItem(), QStringLiteral("1A"));
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.LineInput(), QStringLiteral(" 2"));
    EXPECT_EQ(file.InputItem(), QStringLiteral("last line"));
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.InputItem(), QString());
}

} // namespace
