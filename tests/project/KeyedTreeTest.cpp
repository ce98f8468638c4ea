/*
 * Checks the tree that holds the project's nodes by key, and the captions that are laid over it.
 * Nodes are numbered from 1 in the order they were added, and removing some closes the gaps, so an
 * index is good only until the next removal while a key stays valid. The caption tests build a
 * tagged tree and switch it between the files view and the project view, comparing all texts in
 * index order.
 */
#include "project/KeyedTree.h"
#include "project/TreeCaptions.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

QStringList keysInOrder(const KeyedTree &tree)
{
    QStringList keys;
    for (int i = 1; i <= tree.Count(); ++i)
        keys.append(tree.nodeAt(i)->key);
    return keys;
}

// root, two PLCs, a unit under the first, a program under that unit, a unit under the second.
class SmallTree : public ::testing::Test
{
protected:
    // The gtest ASSERT macros return from the function they stand in, so they need a void function
    // such as SetUp and cannot be used in a constructor.
    void SetUp() override
    {
        ASSERT_TRUE(tree.Add({}, "1#/p/Main.mci", "Main", 1));
        ASSERT_TRUE(tree.Add("1#/p/Main.mci", "P1#PLC", "Press", 2));
        ASSERT_TRUE(tree.Add("1#/p/Main.mci", "P2#PLC", "Oven", 2));
        ASSERT_TRUE(tree.Add("P1#PLC", "P1M1#MC", "Axis", 3));
        ASSERT_TRUE(tree.Add("P1M1#MC", "P1M1G1#GCO", "Cut", 5));
        ASSERT_TRUE(tree.Add("P2#PLC", "P2M1#MC", "MC", 3));
    }
    KeyedTree tree;
};

TEST_F(SmallTree, IndexCountsInTheOrderOfAddingNotOfShowing)
{
    EXPECT_EQ(tree.Index("1#/p/Main.mci"), 1);
    EXPECT_EQ(tree.Index("P2#PLC"), 3);
    // Shown as a tree, the unit would come third, right under its PLC. It was added after P2#PLC,
    // so its index is 4. An unknown key gives 0, which is never a valid index.
    EXPECT_EQ(tree.Index("P1M1#MC"), 4);
    EXPECT_EQ(tree.Index("nothing"), 0);
    EXPECT_EQ(tree.children("1#/p/Main.mci"), QStringList({"P1#PLC", "P2#PLC"}));
    EXPECT_EQ(tree.parentOf("P1M1G1#GCO"), "P1M1#MC");
}

TEST_F(SmallTree, RefusesATakenKeyOrAMissingParent)
{
    EXPECT_FALSE(tree.Add("1#/p/Main.mci", "P1#PLC", "again", 2));
    EXPECT_FALSE(tree.Add("P9#PLC", "P9M1#MC", "orphan", 3));
    EXPECT_EQ(tree.Count(), 6);
    EXPECT_EQ(tree.node("P1#PLC")->text, "Press");
}

TEST_F(SmallTree, RemovingANodeTakesItsSubtreeAndCompactsTheIndexes)
{
    tree.setSelectedKey("P1M1G1#GCO");
    // The spy is made after the selection was set, so the one signal it counts comes from the
    // removal, which clears a selection inside the subtree.
    QSignalSpy selection(&tree, &KeyedTree::selectionChanged);
    ASSERT_TRUE(tree.Remove("P1#PLC"));
    EXPECT_EQ(keysInOrder(tree), QStringList({"1#/p/Main.mci", "P2#PLC", "P2M1#MC"}));
    // Nodes 2, 4 and 5 go, so the former 1, 3 and 6 become 1, 2 and 3. The next node added
    // therefore gets 4.
    EXPECT_EQ(tree.Index("P2M1#MC"), 3);
    EXPECT_EQ(tree.SelectedKey(), "");
    EXPECT_EQ(selection.count(), 1);
    // the removed keys can be used again
    EXPECT_TRUE(tree.Add("1#/p/Main.mci", "P1#PLC", "Press", 2));
    EXPECT_EQ(tree.Index("P1#PLC"), 4);
    // The unit went with its old parent, and adding the PLC key again does not bring it back.
    EXPECT_FALSE(tree.Remove("P1M1#MC"));
}

TEST_F(SmallTree, TagsKeepNoTagApartFromAnEmptyTag)
{
    // Even a null QString counts as a tag once it is set.
    tree.setTag("P1#PLC", QString());
    EXPECT_TRUE(tree.node("P1#PLC")->tag.has_value());
    EXPECT_FALSE(tree.node("P2#PLC")->tag.has_value());
}

TEST_F(SmallTree, AnswersTheModelAboutExpandedStates)
{
    // Used through the interface the model sees. There an unknown key gives no value, which
    // differs from false for a collapsed node.
    ProjectTreeNodes &nodes = tree;
    EXPECT_EQ(nodes.expanded("P1#PLC"), false);
    EXPECT_TRUE(nodes.setExpanded("P1#PLC", true));
    EXPECT_EQ(nodes.expanded("P1#PLC"), true);
    EXPECT_EQ(nodes.expanded("P7#PLC"), std::nullopt);
    EXPECT_FALSE(nodes.setExpanded("P7#PLC", true));
    EXPECT_EQ(nodes.text("P2M1#MC"), QString("MC"));
}

// A project tree as a build leaves it, with tags, for the captions.
class CaptionedTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        add({}, "1#/lines/Main.mci", "Line 3", 1, "1#Line 3");
        add("1#/lines/Main.mci", "P1#PLC", "Press", 2, "P1#Press");
        add("P1#PLC", "P1M1#MC", "Spindle", 3, "P1M1#Spindle");
        add("P1M1#MC", "P1M1#PAR", "Set A", 4, "P1M1#Set A");
        add("P1M1#MC", "P1M1G1#GCO", "Cut", 5, "P1M1G1#Cut");
        add("1#/lines/Main.mci", "S#SCR", "Script", 9, std::nullopt);
        add("S#SCR", "S#INT", "Interval (s): 5", 11, std::nullopt);
        add("S#SCR", "S#JBS", "Jobs", 10, std::nullopt);
        add("S#JBS", "SJ1#JOB", "00012", 10, std::nullopt);
    }
    // A failed ASSERT leaves only this helper, and SetUp goes on with the next node.
    void add(const QString &parent, const QString &key, const QString &text, int image,
             std::optional<QString> tag)
    {
        ASSERT_TRUE(tree.Add(parent, key, text, image));
        tree.setTag(key, tag);
    }
    QStringList texts() const
    {
        QStringList all;
        for (int i = 1; i <= tree.Count(); ++i)
            all.append(tree.nodeAt(i)->text);
        return all;
    }
    KeyedTree tree;
    CaptionTexts sources{"/lines/Main.mci", "Line 3", "Line three", QStringLiteral("Nightly")};
};

TEST_F(CaptionedTree, FilesViewShowsKindCodesAndQuotedPlcNamesOnce)
{
    EXPECT_TRUE(captionTree(tree, filesView, sources));
    // The root shows the file path, a PLC the project title with its own name in quotes, and the
    // other nodes the part of their key after the hash.
    const QStringList files{
            "/lines/Main.mci", "Line 3 \"Press\"", "MC", "PAR", "GCO", "SCR", "INT", "JBS", "JOB"};
    EXPECT_EQ(texts(), files);
    sources.projTitle = "Line 4";
    // The second pass runs over captions already in files form. The result must be built from
    // "Press" alone, or the old title would end up inside the quotes.
    captionTree(tree, filesView, sources);
    EXPECT_EQ(tree.node("P1#PLC")->text, "Line 4 \"Press\"");
}

TEST_F(CaptionedTree, ProjectViewGivesNamesBackButDocumentsKeepTheirCodes)
{
    EXPECT_FALSE(captionTree(tree, 0, sources));
    EXPECT_EQ(texts(), QStringList({"Line three", "Press", "Spindle", "Set A", "Cut", "Nightly",
                                    "Interval (s): 5", "Jobs", "00012"}));
    // The files view overwrites the texts, so going back depends on what was kept elsewhere. The
    // unit regains "Spindle", and the root and the script take theirs from the sources. The
    // parameter set and the program keep their codes although they have tags.
    captionTree(tree, filesView, sources);
    captionTree(tree, 0, sources);
    EXPECT_EQ(texts(), QStringList({"Line three", "Press", "Spindle", "PAR", "GCO", "Nightly",
                                    "INT", "JBS", "JOB"}));
}

TEST_F(CaptionedTree, ProjectViewWithoutAScriptKeepsTheScriptText)
{
    // No title at all is different from an empty one: the node's present text stays.
    sources.scriptTitle.reset();
    captionTree(tree, 0, sources);
    EXPECT_EQ(tree.node("S#SCR")->text, "Script");
}

TEST(Captions, AnEmptyTreeOnlyTellsTheView)
{
    KeyedTree tree;
    // The result tells only whether the files view was asked for, so it holds without nodes or
    // sources.
    EXPECT_TRUE(captionTree(tree, filesView, {}));
    EXPECT_FALSE(captionTree(tree, 2, {}));
    EXPECT_EQ(tree.Count(), 0);
}

} // namespace
