// Editor windows opened on position data sets: from the project tree's node, by File > New,
// and from the undo snapshot, in the main window's window area.
#include "PositionWindowFixture.h"

#include "positions/ui/PositionEditorWindows.h"
#include "project/FileOpening.h"
#include "scripts/UnitDocumentAdapters.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace velumo;
using velumo::testing::PositionWindowFixture;

namespace {

// The fixture's tree with a selected node added, given as its key and then its text; an empty
// optional means that nothing is selected.
class SelectedNode final : public velumo::testing::TreeTexts
{
public:
    std::optional<std::pair<QString, QString>> selected;
    std::optional<std::pair<QString, QString>> selectedTreeNode() override { return selected; }
};

// Runs the editor windows inside a real window area. The area is declared before the editors,
// which take its address, and so outlives them when the members are destroyed.
class PositionEditorWindowsTest : public PositionWindowFixture
{
protected:
    void SetUp() override
    {
        PositionWindowFixture::SetUp();
        // This replaces the tree that the base installed, so it has to follow the base SetUp; the
        // base TearDown takes the host away again.
        setDocumentHost(&nodes);
        area.resize(800, 600);
        area.show();
    }
    void TearDown() override
    {
        // Closed windows are deleted by a deferred event, and no event loop runs here to deliver
        // it. Sending it by hand removes the windows while the fixture's members still exist.
        area.closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PositionWindowFixture::TearDown();
    }
    // Returns null when there is no window, more than one, or one of another type, so a single
    // null check in a test covers both the count and the kind.
    frmPositions *only() const
    {
        const QList<QMdiSubWindow *> windows = area.subWindowList();
        return windows.size() == 1 ? qobject_cast<frmPositions *>(windows.front()->widget())
                                   : nullptr;
    }

    SelectedNode nodes;
    QMdiArea area;
    PositionEditorWindows editors{&area};
};

TEST_F(PositionEditorWindowsTest, ATreeNodeOpensItsTableInTheWindowArea)
{
    auto table = std::make_shared<PositionDocument>(std::make_unique<clsPosData>());
    // The document owns the set; this reference is valid for as long as the table lives.
    clsPosData &owned = *table->document();
    owned.setPosvalue(4, QStringLiteral("4.5"));
    table->PosDataNodeKey = QStringLiteral("P1MC0POS");
    const int handle = editors.open(table, QStringLiteral("Unit: Table"));
    ASSERT_NE(handle, 0);
    frmPositions *w = only();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->handle(), handle);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Unit: Table"));
    EXPECT_TRUE(table->IsMyFormShown());
    EXPECT_EQ(w->pdData(), table);
    EXPECT_EQ(w->cellText(5, 1), QStringLiteral("4.5"));
    EXPECT_EQ(owned.snapshot(4).value, 4.5) << "the window's first state is undoable";
    // Its frame opens at the window's own size, not as a bare title bar.
    EXPECT_GE(w->height(), 150);
    EXPECT_GE(w->width(), 300);

    // Row 5 is address 4. The set is marked as changed by hand, and taking the window in then
    // replaces its 4.5 with the 6 from the grid.
    w->setCellText(5, 1, QStringLiteral("6"));
    owned.Dirty(true);
    EXPECT_TRUE(table->UpdateMyPositionClass());
    EXPECT_EQ(owned.Posvalue(4), QStringLiteral("6"));

    area.closeAllSubWindows();
    EXPECT_FALSE(table->IsMyFormShown());
    EXPECT_TRUE(table->UpdateMyPositionClass()) << "no window: nothing to take";

    // A missing data set yields handle 0, the value that the checks above treat as a failure to
    // open.
    EXPECT_EQ(editors.open(std::shared_ptr<IPositionData>(), QString()), 0);
}

TEST_F(PositionEditorWindowsTest, AWindowClosedByItsOwnerTakesItsFrameAlong)
{
    // As a unit or a job closes its table's window: no empty frame stays in the window area.
    auto table = std::make_shared<PositionDocument>(std::make_unique<clsPosData>());
    ASSERT_NE(editors.open(table, QStringLiteral("Unit: Table")), 0);
    ASSERT_NE(only(), nullptr);
    // The editor itself is closed here, not its frame through the area, so the frame has to notice
    // and go as well. Its deletion is deferred and must be sent before the list is read.
    only()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(table->IsMyFormShown());
}

TEST_F(PositionEditorWindowsTest, NewFileCaptionsAfterTheSelectedUnitOrJob)
{
    // A unit key and a job key put the node's text before the title. A node without text adds no
    // stray colon, and the key "P1", neither a unit's nor a job's, leaves the title alone although
    // its node has a text.
    const struct
    {
        const char *key;
        const char *text;
        const char *caption;
    } cases[] = {{"P1MC2", "Press", "Press: Fresh"},
                 {"P1SB1JOB3", "Job 3", "Job 3: Fresh"},
                 {"P1MC2", "", "Fresh"},
                 {"P1", "PLC", "Fresh"}};
    for (const auto &c : cases) {
        clsPosData fresh;
        fresh.sTitle = QStringLiteral("Fresh");
        fresh.setPosvalue(0, QStringLiteral("1"));
        nodes.selected = {{QString::fromLatin1(c.key), QString::fromUtf8(c.text)}};
        // The call goes to the set, not to the editors object, and the window must still arrive in
        // the area, where only() finds it.
        ASSERT_TRUE(fresh.NewFile());
        frmPositions *w = only();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption)) << c.key;
        EXPECT_EQ(fresh.snapshot(0).value, 1);
        // The window must be gone before the next round: only() accepts a single window, and the
        // set it shows ends with this pass of the loop.
        area.closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PositionEditorWindowsTest, ShowFormFillsAHiddenWindowFromTheSnapshot)
{
    clsPosData loaded;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.mca")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The one record holds address 3, value 2.25 and label x. The window is filled from the
    // snapshot, which has numbers but no label texts, so row 4 shows 2.25 with an empty label and
    // an address absent from the file shows 0.
    file.write("IdntMCA\r\nDesc\r\nEDSC\r\nTitlT\r\n\"3\",\"2.25\",\"x\"\r\n");
    file.close();
    ASSERT_TRUE(loaded.LoadPosFile(file.fileName()));
    ASSERT_TRUE(loaded.ShowForm());
    auto *w = dynamic_cast<frmPositions *>(loaded.grid());
    ASSERT_NE(w, nullptr);
    // The qualified call asks for the state that QWidget keeps, whatever the editor class declares
    // under the same name.
    EXPECT_FALSE(w->QWidget::isVisible());
    EXPECT_EQ(w->cellText(4, 1), QStringLiteral("2.25"));
    EXPECT_EQ(w->cellText(1, 1), QStringLiteral("0"));
    EXPECT_EQ(w->cellText(4, 2), QString());
    // The window was not shown and has no frame to delete it, so the test does; the set must then
    // forget its grid rather than keep a dangling pointer.
    delete w;
    EXPECT_EQ(loaded.grid(), nullptr);
}

} // namespace

namespace {

TEST_F(PositionEditorWindowsTest, AFileOpenedOnItsOwnIsShownAndKeptByItsWindow)
{
    QObject owner;
    const auto opener = positionWindowOpener(&area, &owner);
    ASSERT_TRUE(opener);
    ASSERT_TRUE(FileHandling::openedFileViewers().positions);
    // The weak pointer watches the set without keeping it alive. The block below drops the test's
    // own references, so afterwards the set can live on only through the window.
    std::weak_ptr<clsPosData> kept;
    {
        auto table = std::make_shared<clsPosData>();
        table->sTitle = QStringLiteral("From file");
        table->setPosvalue(0, QStringLiteral("3"));
        kept = table;
        FileHandling::openedFileViewers().positions(table);
    }
    ASSERT_FALSE(kept.expired()) << "the window keeps the set";
    frmPositions *w = only();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("From file"));
    EXPECT_EQ(w->cellText(1, 1), QStringLiteral("3"));
    area.closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.expired());
    // The viewers are shared by the whole program and this one works on the fixture's area, so it
    // is removed before the area goes.
    FileHandling::openedFileViewers().positions = nullptr;
}

} // namespace

TEST_F(PositionEditorWindowsTest, AWindowRestoredFromMinimisedHasItsBarBackAtTheTop)
{
    auto table = std::make_shared<PositionDocument>(std::make_unique<clsPosData>());
    table->PosDataNodeKey = QStringLiteral("P1MC0POS");
    ASSERT_NE(editors.open(table, QStringLiteral("Unit: Table")), 0);
    frmPositions *w = only();
    ASSERT_NE(w, nullptr);
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    // The bar must stand away from the top first, or its return to 0 after minimising would prove
    // nothing.
    w->dropSplitterAt(80);
    ASSERT_GT(w->posSplitter()->y(), 0);
    frame->showMinimized();
    // The change of state and the resizes it brings are delivered as events, so they are let
    // through before the window is restored, and again before the bar is read.
    QCoreApplication::processEvents();
    frame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->posSplitter()->y(), 0);
    area.closeAllSubWindows();
}
