// The tree's mouse, keys and focus.
#include "project/ui/TreeController.h"

#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/menubar/MenuBarModel.h"
#include "project/TreeClass.h"

#include "project/TreeNodeKeys.h"
#include <QCursor>
#include <QGuiApplication>

namespace velumo {

using namespace TreeNodeKeys;

namespace {

enum Key {
    KeyBack = 8,
    KeyEnter = 13,
    KeyCtrl = 17,
    KeySpace = 32,
    KeyLeft = 37,
    KeyArrowUp = 38,
    KeyRight = 39,
    KeyArrowDown = 40,
    KeyDelete = 46
};
enum Shift { ShiftCtrl = 2 };
// Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22, X is 24.
enum Character { CharCopy = 3, CharPaste = 22, CharCut = 24, CharSpace = 32 };

} // namespace

bool TreeController::isJobOrInterval(const QString &key) const
{
    return isJobNodeKey(key) || isIntervalKey(key);
}

void TreeController::startLabelEdit()
{
    if (m_view)
        m_view->StartLabelEdit();
}

// Records whether the press landed on a node, whatever the button, because MouseUp and DblClick
// act on m_nodeHit later. A drag is armed only for the left button on a node, outside the files
// view.
void TreeController::MouseDown(int button, int shift, int x, int y)
{
    (void)shift;
    if (!bTreeFocused || m_host.scriptRunning() || bMenuShowing)
        return;
    const QString hit = m_view ? m_view->HitTest(x, y) : QString();
    m_nodeHit = !hit.isEmpty();
    // m_dblClicked stays set from DblClick until a MouseUp clears it, so a press in between cannot
    // start a drag.
    if (m_filesView || m_dblClicked || button != 1 || !m_nodeHit)
        return;
    // A document whose file title could not be read cannot be moved.
    if (m_tree.node(hit)->text == QLatin1String("****"))
        return;
    ArmNodeDrag(x, y);
}

void TreeController::MouseMove(int button, int shift, int x, int y)
{
    (void)shift, (void)x, (void)y;
    // The panel's splitter leaves the sizing pointer behind when the mouse runs onto the tree.
    if (const QCursor *pointer = QGuiApplication::overrideCursor();
        pointer && pointer->shape() == Qt::SizeHorCursor)
        QGuiApplication::restoreOverrideCursor();
    if (nDragState == 0)
        return;
    // The drag goes on only while button is 1; a move with any other value ends it, so a release
    // the tree never saw does not leave a drag running.
    if (button == 1)
        BeginNodeDrag();
    else
        EndNodeDrag();
}

// A second single click on the same job or interval node starts the label editor. Clicking job A
// stores its key in sLastClickedKey and clicking A again edits it; a click on a node of another
// kind in between clears the key, so the next click on A only stores it again.
void TreeController::MouseUp(int button, int shift, int x, int y)
{
    (void)shift;
    m_autoscroll->stop();
    if (m_host.scriptRunning() || bMenuShowing)
        return;
    // The release that ends a double click only clears the flag. Without this return it could
    // count as the second click and start a label edit over the window being opened.
    if (m_dblClicked) {
        m_dblClicked = false;
        return;
    }
    const QString selected = m_tree.SelectedKey();
    if (button == 1 && !selected.isEmpty() && m_nodeHit) {
        if (!isJobOrInterval(selected)) {
            sLastClickedKey.clear();
        } else if (selected == sLastClickedKey) {
            startLabelEdit(); // the second click on the same job or interval node
            return;
        } else {
            sLastClickedKey = selected;
        }
    }
    const QString hit = m_view ? m_view->HitTest(x, y) : QString();
    if (!hit.isEmpty() && button == 2)
        ShowNodeMenu(hit);
}

void TreeController::DblClick()
{
    if (m_host.scriptRunning() || !bTreeFocused)
        return;
    m_dblClicked = true;
    BusyCursor busy;
    if (m_nodeHit)
        OpenNodeWindow();
}

// keyCode and shift are references: setting them to 0 hands the caller a key that is used up.
void TreeController::KeyDown(int &keyCode, int &shift)
{
    if (m_host.scriptRunning())
        return;
    const QString selected = m_tree.SelectedKey();
    // Every Ctrl combination ends here, used or not, so Space, Delete and Enter below act only
    // without Ctrl. Ctrl pressed by itself goes on to the menu bar.
    if ((shift & ShiftCtrl) && keyCode != KeyCtrl) {
        if (m_host.ProcessControlKey(keyCode)) {
            keyCode = 0;
            shift = 0;
        }
        return;
    }
    if (keyCode == KeySpace
        && (isIntervalKey(selected) || (isJobNodeKey(selected) && selected == sLastClickedKey))) {
        startLabelEdit();
        keyCode = 0;
        return;
    }
    if (keyCode == KeyDelete) {
        deleteSelectedNode();
        keyCode = 0;
        return;
    }
    // The menu bar comes first, so a shortcut on Enter wins over opening the node's window.
    if (m_host.menuKeyDown(keyCode, shift)) {
        keyCode = 0;
    } else if (keyCode == KeyEnter) {
        BusyCursor busy;
        OpenNodeWindow();
    }
}

void TreeController::deleteSelectedNode()
{
    const QString selected = m_tree.SelectedKey();
    const TreeNode *node = m_tree.node(selected);
    if (!node)
        return;
    // The tool suite's target PLC and unit stay while the project is linked to it.
    if (m_host.suiteLinked()) {
        if (isPLCImage(node->image) && obCurrentPLC()->PLCProtect)
            return;
        if (isUnitImage(node->image) && obCurrentMC()->bProtect)
            return;
    }
    if (msgBox(LoadResString(967), MsgButtons::YesNo, MsgIcon::Exclamation, LoadResString(1718))
        == MsgAnswer::Yes)
        m_host.RemoveNode(selected);
}

void TreeController::KeyPress(int &charCode)
{
    if (m_host.scriptRunning())
        return;
    const QString selected = m_tree.SelectedKey();
    const TreeNode *node = m_tree.node(selected);
    TreeClass *open = project();
    switch (charCode) {
    case CharSpace:
        if (node && (node->image == ImgJobs || node->image == ImgInterval)
            && isJobOrInterval(selected))
            startLabelEdit();
        break;
    case CharCopy:
        if (open)
            open->CopyMyNode(m_tree, selected);
        break;
    case CharCut:
        // Cut removes without a question, so it acts only where copy keeps something: on a
        // program or a position table (as the Edit menu's cut).
        if (open && node && (node->image == ImgProgram || node->image == ImgPositions)) {
            open->CopyMyNode(m_tree, selected);
            m_host.RemoveNode(selected);
        }
        break;
    case CharPaste:
        if (open) {
            // The paste can change the tree, so the captions are set again for the current tab
            // before the selected node is applied.
            open->PasteMyNode(m_tree, selected);
            SetTreeCaptions(m_host.bottomTab());
            ApplySelectedNode();
        }
        break;
    default:
        break;
    }
}

void TreeController::KeyUp(int &keyCode, int &shift)
{
    if (m_host.scriptRunning() || shift == ShiftCtrl)
        return;
    if (m_host.menuKeyUp(keyCode, shift)) {
        keyCode = 0;
        return;
    }
    // The selection may have moved.
    if (keyCode == KeyArrowUp || keyCode == KeyArrowDown || keyCode == KeyRight
        || keyCode == KeyLeft || keyCode == KeyBack)
        ApplySelectedNode();
}

void TreeController::GotFocus()
{
    if (m_host.scriptRunning())
        return;
    if (m_host.paramWindowsBusy())
        m_host.SetMenus(m_host.treeReady() ? 0 : 6);
    // The three flags below each swallow one focus event and are cleared by it. Only the first one
    // found set is used up per event, and the steps after them are then skipped.
    if (m_host.childJustLoaded()) {
        m_host.setChildJustLoaded(false);
        return;
    }
    if (bIgnoreFocus) {
        bIgnoreFocus = false;
        return;
    }
    if (bCommitting) {
        bCommitting = false;
        return;
    }
    const int context = m_host.menuContext();
    if (context != 0 && context != 6) {
        if (m_host.treeReady()) {
            m_host.SetMenus(0);
            if (m_tree.Index(m_tree.SelectedKey()) == 1)
                setTool("MenuEditRemove", false);
        } else {
            m_host.SetMenus(6);
        }
        if (MenuBarModel *menus = m_host.menuBar())
            menus->RecalcLayout();
    }
    shell().processEvents();
    bTreeFocused = true;
}

void TreeController::LostFocus()
{
    bTreeFocused = true;
    m_tree.setDropHighlight({});
}

// Opening a branch breaks the click sequence, so the next click on the same job only stores its
// key instead of starting an edit.
void TreeController::Expand(const QString &key)
{
    (void)key;
    sLastClickedKey.clear();
}

void TreeController::Collapse(const QString &key)
{
    (void)key;
    sLastClickedKey.clear();
}

} // namespace velumo
