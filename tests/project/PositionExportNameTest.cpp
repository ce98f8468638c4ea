// The file name an export of a position table proposes, once the tree has been built: the text
// of the owner's node, " - ", the table's title and ".mca".
#include "core/DocumentHost.h"
#include "positions/clsPosData.h"
#include "scripts/UnitDocumentAdapters.h"
#include "tests/project/TreeFixture.h"
#include "tests/support/ScriptedPrompts.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

// The project tree as the documents reach it: the text of a node's parent.
class BuiltTreeHost : public DocumentHost
{
public:
    explicit BuiltTreeHost(const KeyedTree &tree)
        : m_tree(tree)
    {}
    std::optional<QString> parentNodeText(const QString &nodeKey) override
    {
        if (!m_tree.node(nodeKey))
            return std::nullopt;
        const TreeNode *parent = m_tree.node(m_tree.parentOf(nodeKey));
        return parent ? std::optional<QString>(parent->text) : std::nullopt;
    }

private:
    const KeyedTree &m_tree;
};

std::shared_ptr<IPositionData> table(const char *title)
{
    auto set = std::make_unique<clsPosData>();
    set->sTitle = QLatin1String(title);
    return std::make_shared<PositionDocument>(std::move(set));
}

class PositionExportName : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        setPrompts(&prompts);
        setDocumentHost(&host);
    }
    void TearDown() override
    {
        setDocumentHost(nullptr);
        setPrompts(nullptr);
        TreeFixture::TearDown();
    }

    // The name the save dialog proposed; the user cancels it.
    template<typename Owner>
    QString proposedName(Owner &owner)
    {
        prompts.answerFile(QString());
        const std::size_t before = prompts.asked().size();
        EXPECT_FALSE(owner.ExportPositions());
        if (prompts.asked().size() != before + 1)
            return {};
        return prompts.asked().back().file.fileName;
    }

    ScriptedPrompts prompts;
    BuiltTreeHost host{tree};
};

TEST_F(PositionExportName, AJobsAndAUnitsTableProposeTheirOwnersNodeTextTitleAndExtension)
{
    job7->JobNumber = 7;
    job7->obMCPositionData = table("Places");
    spindle->setObMCPositionData(table("Places"));
    project.SetTree(tree, 1);

    EXPECT_EQ(proposedName(*job7), QStringLiteral("00007 - Places.mca"));
    EXPECT_EQ(proposedName(*spindle), QStringLiteral("Spindle - Places.mca"));
}

} // namespace
