// The texts of a position table kept in one buffer: every address keeps its own text through
// replacements, packing and texts taken from the table itself.
#include "positions/PositionTexts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using velumo::PositionTexts;

// Stores the texts in order and checks every address against a plain map of what was stored.
void expectStored(const std::vector<std::pair<int, QString>> &steps)
{
    PositionTexts texts;
    std::map<int, QString> expected;
    for (const auto &[address, text] : steps) {
        texts.set(address, text);
        expected[address] = text;
    }
    for (int address = 0; address < PositionTexts::Count; ++address) {
        const QString want = expected.count(address) ? expected[address] : QString();
        EXPECT_EQ(texts.view(address).toString(), want) << "address " << address;
        EXPECT_EQ(texts.text(address).isNull(), want.isEmpty()) << "address " << address;
    }
}

TEST(PositionTexts, EveryAddressKeepsItsLastText)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<int, QString>> steps;
    } cases[] = {
            {"first and last address", {{0, "1.5"}, {1999, "-2"}}},
            {"a longer text replaces a shorter one", {{5, "1"}, {6, "x"}, {5, "123.456"}}},
            {"a shorter text replaces a longer one", {{5, "123.456"}, {6, "x"}, {5, "7"}}},
            {"a text is cleared", {{5, "123.456"}, {5, ""}}},
            {"non-ASCII label",
             {{7, QString::fromUtf8("Stra\xc3\x9f"
                                    "e \xe2\x82\xac")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectStored(c.steps);
    }
}

TEST(PositionTexts, ManyReplacementsPackTheBufferWithoutLosingTexts)
{
    std::vector<std::pair<int, QString>> steps;
    for (int round = 1; round <= 30; ++round)
        for (int address = 0; address < 300; ++address)
            steps.emplace_back(address, QString(round, QLatin1Char('a' + address % 26)));
    expectStored(steps);
}

TEST(PositionTexts, ATextOfTheTableItselfCanBeStored)
{
    PositionTexts texts;
    texts.set(0, u"Position zero");
    // Growing the buffer must not lose the text being copied from it.
    for (int address = 1; address < PositionTexts::Count; ++address)
        texts.set(address, texts.view(address - 1));
    texts.set(0, texts.view(0).sliced(9));
    EXPECT_EQ(texts.text(1999), QStringLiteral("Position zero"));
    EXPECT_EQ(texts.text(0), QStringLiteral("zero"));
}

TEST(PositionTexts, FillGivesEveryAddressTheText)
{
    PositionTexts texts;
    texts.set(3, u"9.5");
    texts.fill(u"0");
    texts.set(4, u"12.25");
    for (int address = 0; address < PositionTexts::Count; ++address)
        EXPECT_EQ(texts.text(address),
                  address == 4 ? QStringLiteral("12.25") : QStringLiteral("0"));
}

} // namespace
