/*
 * Table and key tests for the text keys that identify tree nodes, such as "P1M1G2#GCO". A key is
 * an id part, a "#" and a code or caption; the id part strings together marker letters and
 * numbers, one for each level. The tests run in both directions: reading one level back out of a
 * key and comparing two keys by id part, then building keys from their parts and checking that
 * they stay distinct. The last tests cover the name stored for a PLC and the marker tests on whole
 * keys.
 */
#include "project/TreeNodeKeys.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace velumo::TreeNodeKeys;

namespace {

// One call of fExtractObjectID: the type name picks the marker letter to look for, and the tag is
// the key to search.
struct ExtractCase
{
    const char *type;
    const char *tag;
    std::optional<const char *> id; // nothing: refused, the tag unchanged
};

class ExtractObjectID : public ::testing::TestWithParam<ExtractCase>
{
};

TEST_P(ExtractObjectID, ReadsOneLevelFromTheIdPart)
{
    const ExtractCase &c = GetParam();
    // The tag goes in as the whole key and comes back as the bare id, so each case needs its own
    // modifiable copy.
    QString tag = QString::fromUtf8(c.tag);
    const bool found = fExtractObjectID(QString::fromUtf8(c.type), tag);
    ASSERT_EQ(found, c.id.has_value());
    // After a refusal the expected text is the input itself, which proves that a failed call
    // leaves the caller's key intact.
    EXPECT_EQ(tag, QString::fromUtf8(c.id ? *c.id : c.tag));
}

// For "P12M3G45#GCO" the types select P, M or G and get 12, 3 or 45; a job type finds no J and is
// refused. An id ends at the next marker even when a level is skipped, so "P1G4#GCO" gives the PLC
// id 1. Marker letters are case-sensitive here: "p1#PLC" is refused.
INSTANTIATE_TEST_SUITE_P(
        Table, ExtractObjectID,
        ::testing::Values(ExtractCase{"clsPLC", "P12M3G45#GCO", "12"},
                          ExtractCase{"MCClass", "P12M3G45#GCO", "3"},
                          ExtractCase{"clsGCodeProgram", "P12M3G45#GCO", "45"},
                          ExtractCase{"clsJobs", "P12M3G45#GCO", std::nullopt},
                          ExtractCase{"clsJobs", "SJ7G2#Feed", "7"},
                          ExtractCase{"clsGCodeProgram", "SJ7G2#Feed", "2"},
                          ExtractCase{"clsPLC", "SJ7G2#Feed", std::nullopt},
                          ExtractCase{"MCClass", "SJ7G2#Feed", std::nullopt},
                          // only the part before the first "#" counts
                          ExtractCase{"clsPLC", "P2#MAIN PRESS", "2"},
                          ExtractCase{"MCClass", "P2#MAIN PRESS", std::nullopt},
                          ExtractCase{"clsPLC", "1#C:\\Lines\\Press.mci", std::nullopt},
                          ExtractCase{"MCClass", "1#/home/PMG/Press.mci", std::nullopt},
                          ExtractCase{"clsPLC", "p1#PLC", std::nullopt},
                          ExtractCase{"clsParameters", "P1M2#PAR", std::nullopt},
                          ExtractCase{"clsPosData", "P1M2#POS", std::nullopt},
                          ExtractCase{"clsJobs", "S#JBS", std::nullopt},
                          ExtractCase{"clsPLC", "no hash", std::nullopt},
                          // a marker followed at once by the next gives an empty id
                          ExtractCase{"clsPLC", "PM2#MC", ""},
                          ExtractCase{"clsPLC", "P1G4#GCO", "1"}));

struct SameCase
{
    const char *object;
    std::optional<const char *> node;
    bool same;
};

class IsSameObject : public ::testing::TestWithParam<SameCase>
{
};

TEST_P(IsSameObject, ComparesIdPartsIgnoringCase)
{
    const SameCase &c = GetParam();
    std::optional<QString> node;
    // A case without a node must reach the call as an empty optional, which is different from a
    // node whose key is an empty string.
    if (c.node)
        node = QString::fromUtf8(*c.node);
    EXPECT_EQ(fIsSameObject(QString::fromUtf8(c.object), node), c.same);
}

// The id parts must match as a whole: P1 is no match for P10, although it is a prefix of it. The
// text after "#" may differ, and a key without "#" matches nothing here, even when its text equals
// the other's id part.
INSTANTIATE_TEST_SUITE_P(Table, IsSameObject,
                         ::testing::Values(SameCase{"P1M2#MC", "p1m2#Unit A", true},
                                           SameCase{"P1M2#MC", "P1M2#Spindle set", true},
                                           SameCase{"P1#PLC", "P10#Line", false},
                                           SameCase{"", "P1#PLC", false},
                                           SameCase{"P1#PLC", "P1", false},
                                           SameCase{"P1", "P1#PLC", false},
                                           SameCase{"P1#PLC", std::nullopt, false}));

TEST(NodeKeys, KeysOfDifferentLevelsNeverCollide)
{
    const QString unit = unitIdPart(QStringLiteral("1"), 1);
    // The three unit keys share the id part P1M1 and the two job keys share SJ1, so within each
    // group the code after "#" is what keeps them apart.
    const QStringList keys{join(plcIdPart(1), codePLC()),
                           join(unit, codeMC()),
                           join(unit, codeParams()),
                           join(unit, codePositions()),
                           join(unitProgramIdPart(QStringLiteral("1"), 1, 1), codeProgram()),
                           join(jobIdPart(1), codeJob()),
                           join(jobIdPart(1), codePositions()),
                           join(jobProgramIdPart(1, 1), codeProgram())};
    EXPECT_EQ(keys, QStringList({"P1#PLC", "P1M1#MC", "P1M1#PAR", "P1M1#POS", "P1M1G1#GCO",
                                 "SJ1#JOB", "SJ1#POS", "SJ1G1#GCO"}));
    // A set drops duplicates, so equal sizes mean that no two keys are the same.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
}

TEST(NodeKeys, PlcNamePartTakesTheNameBeforeItsFile)
{
    // The name lies between the "PLCn" tag and the first "(". The number passed in is the fallback
    // for a bare tag: "PLCn" with 3 gives "3", while a tag followed by unusable text gives an
    // empty name.
    EXPECT_EQ(plcNamePart(QStringLiteral("PLCnOven(C:\\Lines\\Main.mci"), 3), "Oven");
    EXPECT_EQ(plcNamePart(QStringLiteral("PLCn"), 3), "3");
    EXPECT_EQ(plcNamePart(QStringLiteral("PLCnOven"), 3), "");   // no "("
    EXPECT_EQ(plcNamePart(QStringLiteral("PLCn(x.mci"), 3), ""); // "(" right after the tag
    EXPECT_EQ(plcNamePart(QStringLiteral("PLCnA(x.mci"), 3), "A");
}

TEST(NodeKeys, MarkerTestsIgnoreCaseAndReadTheEnd)
{
    EXPECT_TRUE(isJobNodeKey(QStringLiteral("sj4#job")));
    EXPECT_FALSE(isJobNodeKey(QStringLiteral("SJ4#POS")));
    EXPECT_FALSE(isJobNodeKey(QStringLiteral("S#JBS")));
    EXPECT_TRUE(isIntervalKey(QStringLiteral("S#INT")));
    // The search covers the whole key, path included, and ignores case: "MC" is found in the "mci"
    // of the file name.
    EXPECT_TRUE(keyContains(QStringLiteral("1#/home/a/main.mci"), QStringLiteral("MC")));
}

} // namespace
