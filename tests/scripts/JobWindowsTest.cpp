// A job's position window follows the positions dropped on the job: its caption takes the job's
// node text and the table's node name.
#include "model/ProjectTreeNodes.h"
#include "platform/Shell.h"
#include "scripts/clsJobs.h"

#include <gtest/gtest.h>

using namespace velumo;

namespace {

// A table whose visibility the test switches. Its title and its node name differ, so the caption
// shows which of the two was used.
class ShownPositions : public IPositionData
{
public:
    bool shown = true;
    bool IsMyFormShown() const override { return shown; }
    QString sTitle() const override { return QStringLiteral("Places"); }
    QString PosDataNodeName() const override { return QStringLiteral("Positions Places"); }
};

// Both bases are needed: the shell lists its windows as FormEntry, and CaptionedForm is what
// accepts a new caption.
class CaptionForm : public FormEntry, public CaptionedForm
{
public:
    explicit CaptionForm(int id)
        : id(id)
    {}
    int id;
    QString text = QStringLiteral("old");
    QString name() const override { return QStringLiteral("frmPositions"); }
    QString tag() const override { return {}; }
    QString caption() const override { return text; }
    int handle() const override { return id; }
    void activate() override {}
    void close() override {}
    void setCaption(const QString &caption) override { text = caption; }
};

class Windows : public Shell
{
public:
    // Plain pointers to forms owned by the test, which must outlive their use through the shell.
    std::vector<FormEntry *> loaded;
    std::vector<FormEntry *> forms() const override { return loaded; }
};

class JobNodes : public ProjectTreeNodes
{
public:
    std::optional<QString> text(const QString &key) const override
    {
        if (key == QLatin1String("S#SCRJ2#JBS"))
            return QStringLiteral("00012");
        return std::nullopt;
    }
};

TEST(JobWindows, TheFirstWindowWithTheHandleTakesTheJobsCaption)
{
    Windows windows;
    JobNodes nodes;
    setShell(&windows);
    setTreeNodes(&nodes);
    // Two forms share handle 7, so the test can tell an update of the first match from an update
    // of every match.
    CaptionForm other(3), first(7), second(7);
    windows.loaded = {&other, &first, &second};
    auto table = std::make_shared<ShownPositions>();
    clsJobs job;
    job.jobnode = QStringLiteral("S#SCRJ2#JBS");
    job.MyPositionsFormHandle = 7;

    job.UpdateMyPositionsForm(); // no positions yet
    EXPECT_EQ(first.text, QStringLiteral("old"));
    job.obMCPositionData = table;
    // The table is attached now but reports itself hidden, which must leave the caption alone just
    // as a missing table does.
    table->shown = false;
    job.UpdateMyPositionsForm();
    EXPECT_EQ(first.text, QStringLiteral("old"));

    table->shown = true;
    job.UpdateMyPositionsForm();
    // The node text "00012", a colon with a blank, and the table's node name are joined.
    EXPECT_EQ(first.text, QStringLiteral("00012: Positions Places"));
    EXPECT_EQ(second.text, QStringLiteral("old"));
    EXPECT_EQ(other.text, QStringLiteral("old"));

    // The shell and the tree are registered globally by address and both objects are locals here,
    // so they must be unregistered before the function ends.
    setShell(nullptr);
    setTreeNodes(nullptr);
}

} // namespace
