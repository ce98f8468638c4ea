// The error log's entries as the window lists them: code, time, and the date in the order of the
// user's short date format; entries cut short by the reply are not listed.
#include "online/ErrorLogEntries.h"

#include <gtest/gtest.h>

#include <QByteArray>

using online::decodeErrorLogReply;
using online::errorLogDate;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedKingdom);

QByteArray reply(const char *entriesHex)
{
    return QByteArray(6, '\x55') + QByteArray::fromHex(entriesHex);
}

TEST(ErrorLogEntries, DateFollowsTheShortDateFormat)
{
    const struct
    {
        const char *format;
        quint8 day, month, year;
        const char *shown;
    } cases[] = {
            {"dd/MM/yyyy", 0x25, 0x12, 0x99, "25-Dec-1999"},
            {"M/d/yyyy", 0x25, 0x12, 0x99, "Dec-25-1999"},
            {"yyyy.MM.dd", 0x25, 0x12, 0x99, "1999-Dec-25"},
            {"yy-dd-MM", 0x25, 0x12, 0x99, "1999-25-Dec"},
            {"dd.yyyy.MM", 0x05, 0x01, 0x07, "05-2007-Jan"},
            {"MM-yyyy-dd", 0x05, 0x01, 0x07, "Jan-2007-05"},
            // No separator, or one field only: day, month, year.
            {"ddMMyyyy", 0x25, 0x12, 0x99, "25-Dec-1999"},
            {"yyyy/MMdd", 0x25, 0x12, 0x99, "25-Dec-1999"},
            // Letters that name no order.
            {"xx/MM/yyyy", 0x25, 0x12, 0x99, "25-Dec-1999"},
            // The century of a two-digit year.
            {"dd/MM/yyyy", 0x01, 0x02, 0x29, "01-Feb-2029"},
            {"dd/MM/yyyy", 0x01, 0x02, 0x30, "01-Feb-1930"},
            {"dd/MM/yyyy", 0x29, 0x02, 0x00, "29-Feb-2000"},
            // Bytes that make no date stand as they are, in the format's order.
            {"dd/MM/yyyy", 0x25, 0x13, 0x99, "25/13/99"},
            {"M/d/yyyy", 0x00, 0x12, 0x99, "12/00/99"},
            {"yyyy.MM.dd", 0x31, 0x04, 0x21, "21/04/31"},
            {"dd/MM/yyyy", 0x1A, 0x02, 0x21, "1A/02/21"},
            {"dd/MM/yyyy", 0x29, 0x02, 0x21, "29/02/21"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(errorLogDate(c.day, c.month, c.year, QString::fromLatin1(c.format), English),
                  QString::fromLatin1(c.shown))
                << c.format << " " << int(c.day) << "/" << int(c.month) << "/" << int(c.year);
    }
}

TEST(ErrorLogEntries, EntryGivesItsCodeDateAndTime)
{
    const QByteArray bytes = reply("00190000050925149912"
                                   "A5F0FFFF040502032401");
    const auto entries
            = decodeErrorLogReply(reinterpret_cast<const quint8 *>(bytes.data()), int(bytes.size()),
                                  QStringLiteral("dd/MM/yyyy"), English);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].code, QStringLiteral("0019"));
    EXPECT_EQ(entries[0].time, QStringLiteral("14:05:09"));
    EXPECT_EQ(entries[0].date, QStringLiteral("25-Dec-1999"));
    EXPECT_EQ(entries[1].code, QStringLiteral("A5F0"));
    EXPECT_EQ(entries[1].time, QStringLiteral("03:04:05"));
    EXPECT_EQ(entries[1].date, QStringLiteral("02-Jan-2024"));
}

TEST(ErrorLogEntries, OnlyEntriesWhollyInsideTheReplyAreListed)
{
    // Three entries' worth of bytes in the buffer; the reply's count decides what was received.
    const QByteArray bytes = reply("00190000050925149912"
                                   "00200000050925149912"
                                   "00210000050925149912");
    const auto *data = reinterpret_cast<const quint8 *>(bytes.data());
    const struct
    {
        int count;
        int entries;
    } cases[] = {{0, 0}, {6, 0}, {15, 0}, {16, 1}, {25, 1}, {26, 2}, {36, 3}, {-4, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(decodeErrorLogReply(data, c.count, QStringLiteral("dd/MM/yyyy"), English).size(),
                  c.entries)
                << c.count;
    }
    EXPECT_TRUE(decodeErrorLogReply(nullptr, 36, QStringLiteral("dd/MM/yyyy")).isEmpty());
}

} // namespace
