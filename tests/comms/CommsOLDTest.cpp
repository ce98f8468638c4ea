// The direct serial link: frames with their check characters, and its time-out report.
#include "comms/CommsOLD.h"

#include "CommsFixture.h"

#include <QElapsedTimer>

namespace {

using DirectSerialLink = velumo::testing::CommsFixture;

// The line feed stays in the frame but is left out of the check. Here the XOR of the other nine
// characters is 0x57, so "57" goes out; with the line feed counted it would be "5D".
TEST_F(DirectSerialLink, TextLinkCheckIsTheXorOfEveryCharacterButLineFeeds)
{
    velumo::commsClass().Link = QStringLiteral("H");
    CommsOLD::data().FrameText = QByteArray("@00RD\n0001");
    // The two question marks hold the place of the check digits; the rest of the trailer must
    // follow them unchanged.
    CommsOLD::data().TrailerTemplate = QByteArray("??*\r");
    CommsOLD::AddCheckCharacters();
    char x = 0;
    for (char c : QByteArray("@00RD0001"))
        x = char(x ^ c);
    // The check is two upper-case hex digits; without the padding a value below 0x10 would come
    // out as one digit and shift the trailer.
    const QByteArray check = QByteArray::number(quint8(x), 16).toUpper().rightJustified(2, '0');
    EXPECT_EQ(CommsOLD::data().SendText, QByteArray("@00RD\n0001") + check + "*\r");
}

// On this link the frame's own second and third bytes are overwritten and a single raw check byte
// is appended. The size class steps up at 256 and 512, and 1024 is expected to give 3. The lengths
// sit on both sides of the steps.
TEST_F(DirectSerialLink, BinaryLinkCarriesSizeClassLengthAndXor)
{
    velumo::commsClass().Link = QStringLiteral("T");
    const struct
    {
        int length;
        char sizeClass;
    } cases[] = {{10, 0}, {255, 0}, {256, 1}, {511, 1}, {512, 2}, {1024, 3}};
    for (const auto &c : cases) {
        // A uniform fill makes an unwritten length byte show up as 'A'.
        CommsOLD::data().FrameText = QByteArray(c.length, 'A');
        CommsOLD::AddCheckCharacters();
        const QByteArray &sent = CommsOLD::data().SendText;
        // Must stop the test on failure, since the lines below index into the result.
        ASSERT_EQ(sent.size(), c.length + 1);
        EXPECT_EQ(sent[1], c.sizeClass) << c.length;
        // The length byte does not count the first two bytes: 10 is written as 8 and 256 still
        // fits as 254, but 511 would need 509 and is left out.
        if (c.length - 2 <= 255)
            EXPECT_EQ(quint8(sent[2]), quint8(c.length - 2));
        else
            EXPECT_EQ(sent[2], 'A') << "a length beyond one character is not written";
        char x = 0;
        // The sum runs over the bytes as sent, so the check has to be formed after size class and
        // length are in place.
        for (char ch : sent.left(c.length))
            x = char(x ^ ch);
        EXPECT_EQ(sent.back(), x);
    }
}

// The code occupies characters 26 to 29 of the template. The second call, made with the other link
// selected, must leave the "0101" of the first in place.
TEST_F(DirectSerialLink, CommandCodeGoesIntoTheTextHeader)
{
    velumo::commsClass().Link = QStringLiteral("H");
    CommsOLD::data().HeaderTemplate = QByteArray(32, '-');
    CommsOLD::SetCommandCode(QStringLiteral("0101"));
    EXPECT_EQ(CommsOLD::data().HeaderTemplate.mid(26, 4), QByteArray("0101"));
    velumo::commsClass().Link = QStringLiteral("T");
    CommsOLD::SetCommandCode(QStringLiteral("0202"));
    EXPECT_EQ(CommsOLD::data().HeaderTemplate.mid(26, 4), QByteArray("0101"));
}

// With a four-character code the text is exactly 27 characters long, so the padding adds nothing
// here.
TEST_F(DirectSerialLink, PrefixIsTwentySevenCharacters)
{
    EXPECT_EQ(CommsOLD::ErrorPrefix(QStringLiteral("0101")),
              QStringLiteral("Communications Error (F0101").leftJustified(27, u' '));
    EXPECT_EQ(CommsOLD::ErrorPrefix(QStringLiteral("0101")).size(), 27);
}

// Four end codes have a wording of their own; 2105 stands for the rest and is shown as the code
// itself.
TEST_F(DirectSerialLink, ErrorTextsByEndCode)
{
    const QString prefix = CommsOLD::ErrorPrefix(QStringLiteral("0101"));
    const struct
    {
        const char *endCode;
        QString text;
        velumo::MsgIcon icon;
    } cases[] = {
            {"0C01", prefix + " - No Communications Access)", velumo::MsgIcon::Critical},
            {"9999", prefix + " - Timed out)", velumo::MsgIcon::Exclamation},
            {"9998", prefix + " - Invalid Command Format)", velumo::MsgIcon::Exclamation},
            {"1104", prefix + " - Address error, or Task not found)", velumo::MsgIcon::Critical},
            {"2105", prefix + " - 2105)", velumo::MsgIcon::Exclamation},
    };
    for (const auto &c : cases) {
        prompts.answer(velumo::MsgAnswer::Ok);
        CommsOLD::ShowCommsError(QStringLiteral("0101"), QString::fromLatin1(c.endCode));
        EXPECT_EQ(prompts.asked().back().message.text, c.text);
        EXPECT_EQ(prompts.asked().back().message.icon, c.icon);
    }
}

// With a response time of 1.0 the read must give up between 500 and 1700 ms after its start,
// return false and show a single message. The frame must end in area, address and count in the
// order passed: 82, 0000, 0001.
TEST_F(DirectSerialLink, AReadWithoutAReplyTimesOutAfterTheResponseTime)
{
    velumo::commsClass().Link = QStringLiteral("H");
    velumo::commsClass().RespTime = 1.0f;
    CommsOLD::data().HeaderTemplate = QByteArray(30, '0');
    CommsOLD::data().TrailerTemplate = QByteArray("**\r");
    prompts.answer(velumo::MsgAnswer::Ok);
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(CommsOLD::ReadMemoryArea(QStringLiteral("82"), QStringLiteral("0000"),
                                          QStringLiteral("0001")));
    EXPECT_GE(took.elapsed(), 500);
    EXPECT_LE(took.elapsed(), 1700);
    EXPECT_EQ(prompts.messages(), QStringList{CommsOLD::ErrorPrefix(QStringLiteral("0101"))
                                              + QStringLiteral(" - Timed out)")});
    EXPECT_EQ(CommsOLD::data().FrameText.mid(16, 2), QByteArray("00"));
    EXPECT_EQ(CommsOLD::data().FrameText.right(10), QByteArray("8200000001"));
}

} // namespace
