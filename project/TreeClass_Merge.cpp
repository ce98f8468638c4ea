// Merging one more file into the open project: an older project's PLCs and units become new
// rows of the side tables, and a parameter, position or program file is recorded in one unit's
// row with a node of its own under that unit. Only headers are read; no document is loaded.
#include "project/TreeClass.h"

#include "comms/CommsClass.h"
#include "core/DocumentLines.h"
#include "core/FileHandling.h"
#include "model/MCClass.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/KeyedTree.h"

#include <QSet>

namespace velumo {

namespace {

// These are the tree images of the three document kinds. AddToTree uses them to step from a
// selected document up to its unit, and mergeParameterFile finds a unit's existing parameter node
// by the first of them.
constexpr int kParametersImage = 4;
constexpr int kProgramImage = 5;
constexpr int kPositionsImage = 6;
// The failure numbers of a merge that cannot go on: a node, column or row that is not there.
constexpr int kMissing = DocumentError::Subscript;

void tell(const QString &text)
{
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Velumo"));
}

// Failure numbers come from two tables. One that DocumentError has no text for is looked up in
// FileHandling, so AddToTree can carry both kinds in a single variable.
QString failureText(int number)
{
    const QString text = DocumentError::text(number);
    return text.isEmpty() ? FileHandling::errorText(number) : text;
}

// The row number of a merge key or tag: the leading digits before its first "#", 0 when those
// characters begin with anything else.
int rowOf(const QString &keyOrTag)
{
    // "12#Pump" gives 12 and "Pump#12" gives 0; text without "#" is read whole.
    const QString head = keyOrTag.section(u'#', 0, 0);
    int row = 0;
    for (const QChar c : head) {
        // The bound is tested before each digit, so row is at most 100000 when it is multiplied
        // and can end no higher than 1000009, inside an int however many digits follow.
        if (!c.isDigit() || row > 100000)
            break;
        row = row * 10 + c.digitValue();
    }
    return row;
}

// A merge aimed at one of these images acts on the PLC's units: a parameter file makes a new unit
// there, and any other document goes to the PLC's first unit.
bool isPLCImage(int image)
{
    return image == 2 || image == 13;
}

// What the header of the merged file gives.
struct MergedHeader
{
    QString kind; // "MCX", "MCQ", "MCA", "MCP" or another tag
    QString title;
    int linesRead = 0; // up to and including the title line
};

// Types 12 to 14 carry the title on their first line. Other types are scanned for tagged lines, in
// upper or lower case, until TITL ends the header, so an IDNT line counts only when it stands
// before TITL.
MergedHeader readHeader(const QStringList &lines, qint16 type, const QString &addFile)
{
    MergedHeader header;
    if (type >= 12 && type <= 14) {
        const QString first = lines.value(0);
        header.title = type == 12 ? first.mid(4) : first.mid(1);
        header.kind = type == 12   ? QStringLiteral("MCP")
                      : type == 13 ? QStringLiteral("MCA")
                                   : QStringLiteral("MCQ");
        header.linesRead = 1;
    } else {
        for (const QString &line : lines) {
            ++header.linesRead;
            const QString tag = line.left(4).toUpper();
            if (tag == u"TITL") {
                header.title = line.mid(4);
                break;
            }
            // Text after IDNTMCX is dropped so that it cannot spoil the comparison in AddToTree,
            // which converts the kind to upper case first; any other identification is kept in
            // full.
            if (tag == u"IDNT")
                header.kind = line.left(7).toUpper() == u"IDNTMCX" ? QStringLiteral("mcx")
                                                                   : line.mid(4);
        }
    }
    // The title goes into the node's tag, and into its text unless paths are shown, so an untitled
    // file is given its file name.
    if (header.title.isEmpty())
        header.title = FileHandling::FileNameOfPath(addFile);
    return header;
}

} // namespace

// Must be called before AddToTree, which takes its file from here. The text is stored in the rows
// and in the node key exactly as given, and duplicates are recognised by that same spelling.
void TreeClass::SetAddFile(const QString &FileIn)
{
    m_addFile = FileIn;
}

void TreeClass::setDirVisible(bool Dirs)
{
    m_dirsVisible = Dirs;
}

// Returns an empty string for a row with nothing set aside. mergeOlderProject adds an entry only
// when the new row's number is already the PLCid of an open PLC.
QString TreeClass::mergedCorvaneInfo(int plcRow) const
{
    return m_mergedCorvaneInfo.value(plcRow);
}

// Adds a merged document's node under the unit node; false when the key is taken.
bool TreeClass::addMergedNode(KeyedTree &Tree1, const QString &unitKey, int row,
                              const QString &title, int image)
{
    // The row prefix lets one file hang under several units, because "3#path" and "5#path" differ,
    // while adding it twice under one unit collides. The tag has the same prefix, so rowOf can
    // read the row from either.
    const QString key = QString::number(row) + u'#' + m_addFile;
    if (!Tree1.Add(unitKey, key, m_dirsVisible ? m_addFile : title, image))
        return false;
    TreeChanged = true;
    Tree1.setTag(key, QString::number(row) + u'#' + title);
    return true;
}

// The header's kind selects one of three merges, and an unknown kind adds nothing. Each merge
// returns 0 on success and also after telling the user of a refusal itself, so only the other
// numbers lead to a message at the end.
void TreeClass::AddToTree(KeyedTree &Tree1)
{
    TreeChanged = false;
    const QString found = FileHandling::FindFileName(m_addFile);
    if (found.isEmpty())
        return;
    setWorkingFileName(found);
    // The file is read once: its head gives the type, and its lines come from the same bytes.
    const FileHandling::TypedFile typed = FileHandling::GetMCFileTypeAndBytes(m_addFile);
    const qint16 type = typed.type;
    if (type == 0 || type >= 15)
        return;
    if (type < 0) {
        tell(FileHandling::errorText(-type));
        return;
    }
    int failure = 0;
    const int nodesBefore = Tree1.Count();
    // When the type check handed over no bytes, the file is opened by name instead; a failure
    // either way supplies the number shown at the end.
    const Result<DocumentLines> opened = typed.bytes ? DocumentLines::read(*typed.bytes)
                                                     : DocumentLines::open(m_addFile);
    QStringList lines;
    if (!opened) {
        failure = opened.error().number;
    } else {
        DocumentLines reader = *opened;
        while (!reader.atEnd())
            lines << *reader.next();
    }
    if (failure == 0) {
        const MergedHeader header = readHeader(lines, type, m_addFile);
        const QString selected = Tree1.SelectedKey();
        const TreeNode *node = Tree1.node(selected);
        QString target;
        int hint = 1;
        if (!node) {
            failure = kMissing;
        } else if (Tree1.Index(selected) == 1) {
            target = Tree1.children(selected).value(0);
        } else {
            // The hint serves as the PLC row when a parameter file lands on a node that is neither
            // a PLC nor a unit. It stays 1 when the tag has no row prefix.
            if (node->tag && node->tag->contains(u'#'))
                hint = rowOf(*node->tag);
            const bool document = node->image == kParametersImage || node->image == kProgramImage
                                  || node->image == kPositionsImage;
            // A document cannot take another document below it, so its parent, the unit, becomes
            // the target.
            target = document ? node->parentKey : selected;
        }
        const QString kind = header.kind.toUpper();
        if (failure == 0 && kind == u"MCX")
            failure = mergeOlderProject(Tree1, lines, header.linesRead);
        else if (failure == 0 && kind == u"MCQ")
            failure = mergeParameterFile(Tree1, target, hint, header.title);
        else if (failure == 0 && (kind == u"MCA" || kind == u"MCP"))
            failure = mergeUnitDocument(Tree1, target, header.title, kind == u"MCP");
    }
    if (failure != 0)
        tell(failureText(failure));
    // Tree positions count from 1, so the node at Count() is the last one. The selection moves
    // only if nodes were added, which includes a merge that failed after adding some.
    if (Tree1.Count() > nodesBefore)
        Tree1.setSelectedKey(Tree1.nodeAt(Tree1.Count())->key);
}

// The first pass only looks for a title clash; the second appends the rows. PLC and unit numbers
// continue after the last rows of the open project, and the links between them are built from
// these new numbers.
int TreeClass::mergeOlderProject(KeyedTree &Tree1, const QStringList &lines, int afterTitle)
{
    for (int i = afterTitle; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (!line.startsWith(u"PLCt"))
            continue;
        for (int r = 1; r <= PLCArray.lastRow(); ++r) {
            // Column 3 holds the PLCt line when PLCu and PLCt follow PLCn in that order. Cutting
            // three characters leaves the "t" on both sides of the comparison. A single match
            // refuses the whole file while the tables are still unchanged.
            if (PLCArray.cell(r, 2).size() > 4 && PLCArray.cell(r, 3).mid(3) == line.mid(3)) {
                tell(LoadResString(912));
                return 0;
            }
        }
    }
    // Rows of the PLCs the open project has: their link entries are never overwritten.
    QSet<int> servedRows;
    for (const auto &plc : m_colPLCs)
        servedRows.insert(plc->PLCid);
    // p and u are the current PLC and unit rows; c, v and k are the last columns filled in the
    // PLC, unit and program rows, and are raised before a write. v starts at 2 because columns 1
    // and 2 of a unit row are written directly.
    int p = 0;
    int u = 0;
    int c = 1;
    int v = 2;
    int k = 0;
    const auto store = [](TextTable &table, int row, int column, const QString &text) {
        return table.setCell(row, column, text);
    };
    for (const QString &line : lines) {
        const QString tag = line.left(4);
        if (tag == u"PLCn") {
            // The previous PLC is handed to SetTree only now, when its rows are complete. A u of 0
            // means that no unit was read for it.
            if (u != 0)
                SetTree(Tree1, p);
            u = 0;
            c = 1;
            p = PLCArray.lastRow() + 1;
            PLCArray.resizeRows(p);
            if (PLCCorvane.lastRow() < p)
                PLCCorvane.resizeRows(p);
            PLCCount = qint16(p);
            store(PLCArray, p, 1, line + u'(' + m_addFile + u')');
        } else if (tag == u"PLCu" || tag == u"PLCt" || tag == u"Pcol" || tag == u"Port"
                   || tag == u"Baud" || tag == u"DBit" || tag == u"Prty" || tag == u"SBit") {
            // Settings take columns in file order from 2 on, and unit links share the counter:
            // after eight settings the first McNa link lands in column 10.
            if (!store(PLCArray, p, ++c, line))
                return kMissing;
        } else if (tag == u"Crvi") {
            if (servedRows.contains(p))
                m_mergedCorvaneInfo.insert(p, line.mid(4));
            else
                store(PLCCorvane, p, 3, line.mid(4));
        } else if (tag == u"McNa") {
            u = MCArray.lastRow() + 1;
            MCArray.resizeRows(u);
            MCProgArray.resizeRows(u);
            MCCount = qint16(u);
            // The link is kept in both directions: unit 7 of PLC 3 puts "McNa7" in the PLC row and
            // "PLCn3" in the unit row. MCArray and MCProgArray were grown together, so u is the
            // same unit in both.
            if (!store(PLCArray, p, ++c, QStringLiteral("McNa") + QString::number(u)))
                return kMissing;
            store(MCArray, u, 1, QStringLiteral("PLCn") + QString::number(p));
            store(MCArray, u, 2, line);
            v = 2;
            k = 0;
        } else if (tag == u"McNe" || tag == u"McNo" || tag == u"McUn" || tag == u"McTi"
                   || tag == u"FilQ" || tag == u"FilA" || tag == u"Resp") {
            // The response time stays with the merged unit's row; the selected unit of the open
            // project keeps its own.
            if (!store(MCArray, u, ++v, line))
                return kMissing;
        } else if (tag == u"FilP") {
            if (!store(MCProgArray, u, ++k, line))
                return kMissing;
        }
    }
    // No PLCn line follows the last PLC, so its units are placed here.
    if (u != 0)
        SetTree(Tree1, p);
    return 0;
}

// A PLC target gets a new unit for the file. A unit target takes the file itself, but only while
// it has no parameter node.
int TreeClass::mergeParameterFile(KeyedTree &Tree1, const QString &target, int hint,
                                  const QString &title)
{
    const TreeNode *node = Tree1.node(target);
    if (!node)
        return kMissing;
    if (isPLCImage(node->image))
        return mergeNewUnit(Tree1, target, rowOf(target), title);
    if (node->image != 3 && node->image != 14)
        return mergeNewUnit(Tree1, target, hint, title);
    for (const QString &child : Tree1.children(target)) {
        if (Tree1.node(child)->image == kParametersImage) {
            tell(LoadResString(913));
            return 0;
        }
    }
    const int u = rowOf(target);
    for (int column = 1; column <= MCElements; ++column) {
        // The FilQ column depends on how many lines came before it, so it is found by its tag. The
        // whole cell is replaced, including an earlier file name.
        if (MCArray.cell(u, column).startsWith(u"FilQ")) {
            MCArray.setCell(u, column, QStringLiteral("FilQ") + m_addFile);
            break;
        }
    }
    return addMergedNode(Tree1, target, u, title, kParametersImage) ? 0 : kMissing;
}

// The last existing unit row is the pattern: its cells before FilQ fix the column order, known
// tags get values from the current unit and link, and other cells are copied as they are.
int TreeClass::mergeNewUnit(KeyedTree &Tree1, const QString &plcNode, int p, const QString &title)
{
    int c = 1;
    while (c <= PLCElements && !PLCArray.cell(p, c).isEmpty())
        ++c;
    const int u = MCArray.lastRow() + 1;
    MCArray.resizeRows(u);
    MCProgArray.resizeRows(u);
    MCCount = qint16(u);
    const std::shared_ptr<MCClass> current = obCurrentMC();
    const CommsClass &link = commsClass();
    int v = 1;
    for (; v <= MCElements; ++v) {
        const QString copied = MCArray.cell(u - 1, v);
        if (copied.startsWith(u"FilQ"))
            break;
        const QString tag = copied.left(4);
        QString value = copied;
        if (tag == u"PLCn")
            value = tag + QString::number(p);
        else if (tag == u"McNa")
            value = tag + current->name();
        else if (tag == u"McTi")
            value = tag + link.MCName;
        else if (tag == u"McNe")
            value = tag + link.NetworkId;
        else if (tag == u"McNo")
            value = tag + link.Node;
        else if (tag == u"McUn")
            value = tag + link.Unit;
        else if (tag == u"Resp")
            // Written as every reader parses it: with a point, whatever the user's locale.
            value = tag + QString::number(double(link.RespTime), 'g', 10);
        MCArray.setCell(u, v, value);
    }
    // Two cells are still to be written, FilQ at v and FilA at v + 1, so v may be at most
    // MCElements - 1. A pattern without FilQ leaves v at MCElements + 1 and is refused by the same
    // test.
    if (v >= MCElements) {
        tell(LoadResString(914));
        return 0;
    }
    if (!PLCArray.setCell(p, c, QStringLiteral("McNa") + QString::number(u)))
        return kMissing;
    MCArray.setCell(u, v, QStringLiteral("FilQ") + m_addFile);
    // The bare tag marks a free place: mergeUnitDocument accepts a positions file only where FilA
    // has nothing after it.
    MCArray.setCell(u, v + 1, QStringLiteral("FilA"));
    const auto afterTag = [this, u](int column, const QString &fallback) {
        const QString cell = MCArray.cell(u, column);
        return cell.size() > 4 ? cell.mid(4) : fallback;
    };
    QString model = QStringLiteral("MC");
    QString name = QStringLiteral("MC");
    for (int column = 1; column < v; ++column) {
        if (MCArray.cell(u, column).startsWith(u"McNa"))
            model = afterTag(column, model);
        else if (MCArray.cell(u, column).startsWith(u"McTi"))
            name = afterTag(column, name);
    }
    // The key takes the McNa text and the tag the McTi text, for example "7#M1" and "7#Pump"; both
    // begin with the row, as rowOf needs. The unit node must exist before the parameter node can
    // be added under it.
    const QString unitKey = QString::number(u) + u'#' + model;
    if (!Tree1.Add(plcNode, unitKey, name, current->MCImage()))
        return kMissing;
    Tree1.setTag(unitKey, QString::number(u) + u'#' + name);
    TreeChanged = true;
    return addMergedNode(Tree1, unitKey, u, title, kParametersImage) ? 0 : kMissing;
}

// A PLC target stands for its first unit. A unit has one place for positions, but up to MaxProgs
// for programs.
int TreeClass::mergeUnitDocument(KeyedTree &Tree1, const QString &target, const QString &title,
                                 bool program)
{
    const TreeNode *node = Tree1.node(target);
    if (!node)
        return kMissing;
    const QString unitKey = isPLCImage(node->image) ? Tree1.children(target).value(0) : target;
    if (!Tree1.node(unitKey))
        return kMissing;
    const int u = rowOf(unitKey);
    if (!program) {
        for (int column = 1; column <= MCElements; ++column) {
            const QString cell = MCArray.cell(u, column);
            if (!cell.startsWith(u"FilA"))
                continue;
            if (cell.size() > 4) {
                tell(LoadResString(915));
                return 0;
            }
            MCArray.setCell(u, column, QStringLiteral("FilA") + m_addFile);
            return addMergedNode(Tree1, unitKey, u, title, kPositionsImage) ? 0 : kMissing;
        }
        return kMissing;
    }
    const QString line = QStringLiteral("FilP") + m_addFile;
    for (int column = 1; column <= MaxProgs; ++column) {
        const QString cell = MCProgArray.cell(u, column);
        // Programs fill the row from the left, so a cell with the same path is met before the
        // first empty one and the file is not recorded twice.
        if (cell.isEmpty()) {
            if (!MCProgArray.setCell(u, column, line))
                return kMissing;
            return addMergedNode(Tree1, unitKey, u, title, kProgramImage) ? 0 : kMissing;
        }
        if (cell == line) {
            tell(LoadResString(911));
            return 0;
        }
    }
    return 0;
}

} // namespace velumo
