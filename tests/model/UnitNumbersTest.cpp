/*
 * Checks the rules that keep unit numbers and unit names unique. A helper builds PLCs with units
 * at chosen numbers, and the tests ask whether a further unit would fit there or whether a name or
 * number is already in use. A unit takes a span of numbers that depends on its model, so two units
 * can clash without having the same number. The checks leave out the unit being edited by its id,
 * and for names by its PLC as well. The reading of a number from the start of a text is tested
 * here too.
 */
#include "model/UnitNumbers.h"
#include "model/clsPLC.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

struct Placed
{
    const char *model;
    int number;
};

// A PLC holding units of the given models at the given numbers (ids 1..n).
std::unique_ptr<clsPLC> plcWith(std::initializer_list<Placed> units)
{
    auto plc = std::make_unique<clsPLC>();
    int id = 0;
    for (const Placed &p : units) {
        auto unit = std::make_shared<MCClass>();
        unit->setName(QString::fromLatin1(p.model));
        // Counts from 1, which leaves id 0 free for tests that mean no unit at all.
        unit->MCid = ++id;
        // Padded to two digits, so 5 is stored as McUn05; the text comparison of unit numbers
        // depends on this form.
        unit->MCUnitNumber = QStringLiteral("McUn%1").arg(p.number, 2, 10, QLatin1Char('0'));
        plc->colMCunit.Add(unit, QString::number(id));
    }
    return plc;
}

TEST(UnitNumbersFree, SpansOfOtherUnitsAndOfTheNewOne)
{
    // From the rows, T310K-MV281 at n takes n and n+1, and LQ5W-MV481 takes n to n+4. With the
    // latter at 0, number 4 is taken and 5 is the first free one.
    const struct
    {
        std::initializer_list<Placed> existing;
        const char *model;
        int wanted;
        bool free;
    } cases[] = {
            {{}, "T310K-MV281", 0, true},
            {{}, "T310K-MV281", -3, true}, // nothing to meet on an empty PLC
            {{{"T310K-MV281", 0}}, "T310K-MV281", 2, true},
            {{{"T310K-MV281", 0}, {"T310K-MV281", 2}}, "T310K-MV281", 4, true},
            {{{"T310K-MV281", 0}}, "T310K-MV281", 1, false}, // a span of 1 takes two numbers
            {{{"T310K-MV281", 4}}, "T310K-MV281", 2, true},
            {{{"T310K-MV281", 4}}, "T310K-MV281", 3, false}, // would reach into 4
            {{{"LQ5W-MV481", 0}}, "T310K-MV281", 4, false},
            {{{"LQ5W-MV481", 0}}, "T310K-MV281", 5, true},
            {{{"LQ5W-MV281", 10}}, "LQ5W-MV481", 6, false}, // 6..10 meets the unit at 10
            {{{"LQ5W-MV281", 10}}, "LQ5W-MV481", 5, true},
            {{{"T310K-MV281", 6}}, "T310K-MV281", 6, false}, // the same number
            {{{"T310K-MV281", 6}}, "T310K-MV281", -1, false},
    };
    for (const auto &c : cases) {
        auto plc = plcWith(c.existing);
        MCClass unit;
        unit.setName(QString::fromLatin1(c.model));
        // An id that none of the placed units has, so each of them counts as another unit.
        unit.MCid = 99;
        EXPECT_EQ(bUnitNumbersFree(*plc, unit, c.wanted, 16), c.free)
                << c.model << " at " << c.wanted;
    }
}

// The unit stands at 3 and asks for 3. By default it is left out by its id and the number is free;
// with the last argument true it meets itself.
TEST(UnitNumbersFree, TheUnitItselfCountsOnlyWhenAllAreCompared)
{
    auto plc = plcWith({{"T310K-MV281", 3}});
    const MCClass &self = *plc->colMCunit.at(0);
    EXPECT_TRUE(bUnitNumbersFree(*plc, self, 3, 16));
    EXPECT_FALSE(bUnitNumbersFree(*plc, self, 3, 16, true));
}

TEST(UnitNumbersFree, GivesUpPastTheScanBound)
{
    // Nothing decides within a bound of 0 when the span reaches further.
    auto plc = plcWith({{"T310K-MV281", 20}});
    // This model at 0 needs 0 to 4, well clear of the unit at 20. Still the answer is no with a
    // bound of 0, and yes with a bound of 15.
    MCClass unit;
    unit.setName(QStringLiteral("LQ5W-MV481"));
    EXPECT_FALSE(bUnitNumbersFree(*plc, unit, 0, 0));
    EXPECT_TRUE(bUnitNumbersFree(*plc, unit, 0, 15));
}

TEST(UniqueChecks, NamesIgnoreCaseAndTheUnitItself)
{
    std::vector<std::shared_ptr<clsPLC>> plcs;
    plcs.push_back(plcWith({{"RN700-MV481", 1}, {"RN700-MV481", 2}}));
    plcs[0]->colMCunit.at(0)->MCTitle = QStringLiteral("McTiFeeder");
    plcs[0]->colMCunit.at(1)->MCTitle = QStringLiteral("McTiPress");
    // The stored title is compared without its McTi prefix. Id 0 belongs to no unit, so McTiFeeder
    // counts and feeder clashes; with id 1 that unit is left out. Feed is free, since only whole
    // names clash.
    EXPECT_FALSE(fCheckUniqueMCName(plcs, QStringLiteral("feeder"), 0, *plcs[0]));
    EXPECT_TRUE(fCheckUniqueMCName(plcs, QStringLiteral("FEEDER"), 1, *plcs[0]));
    EXPECT_TRUE(fCheckUniqueMCName(plcs, QStringLiteral("Feed"), 0, *plcs[0]));
}

TEST(UniqueChecks, UnitNumbersCompareAsText)
{
    auto plc = plcWith({{"RN700-MV481", 5}});
    // The unit at 5 is stored as 05, so 05 clashes while 5 does not, though both mean the same
    // number. Callers must pass the padded form.
    EXPECT_FALSE(fCheckUniqueMCUnitNumber(QStringLiteral("05"), 0, *plc));
    EXPECT_TRUE(fCheckUniqueMCUnitNumber(QStringLiteral("5"), 0, *plc));
    EXPECT_TRUE(fCheckUniqueMCUnitNumber(QStringLiteral("05"), 1, *plc));
}

TEST(LeadingNumber, ReadsWhatTheLeadingCharactersSpell)
{
    // Reading stops at the first character that does not fit, so 1.2.3 gives 1.2 and 2.5s gives
    // 2.5. Leading blanks are skipped, and a text with no number at its start gives 0.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {{"12", 12}, {" 7x", 7}, {"2.5s", 2.5}, {"", 0},
                 {"abc", 0}, {"-3", -3}, {"1.2.3", 1.2}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace

// Unit ids count per PLC: the first unit of one PLC and the first of another share id 1, and
// naming one of them must still clash with the other's name.
TEST(UniqueChecks, ANameCheckLeavesOutOnlyTheUnitItself)
{
    std::vector<std::shared_ptr<clsPLC>> plcs;
    plcs.push_back(plcWith({{"RN700-MV481", 1}}));
    plcs.push_back(plcWith({{"RN700-MV481", 1}}));
    plcs[0]->colMCunit.at(0)->MCTitle = QStringLiteral("McTiFeeder");
    plcs[1]->colMCunit.at(0)->MCTitle = QStringLiteral("McTiPress");
    const int id = plcs[1]->colMCunit.at(0)->MCid;
    // The test has a point only if both units share the id, so this is made sure of first.
    ASSERT_EQ(id, plcs[0]->colMCunit.at(0)->MCid);

    struct Case
    {
        const char *name;
        // Index of the PLC whose unit is being named; together with the id it picks out the one
        // unit to leave out.
        int own;
        bool free;
    };
    // With own 1, Press is the unit's present name and free, while feeder meets the unit of PLC 0.
    // With own 0 it is the other way round.
    const Case cases[] = {{"feeder", 1, false}, // the other PLC's unit of the same id
                          {"PRESS", 1, true},   // its own present name
                          {"Press", 0, false},
                          {"Feeder", 0, true},
                          {"Cutter", 1, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(fCheckUniqueMCName(plcs, QLatin1String(c.name), id, *plcs[size_t(c.own)]), c.free)
                << c.name << " in PLC " << c.own;
    }
}
