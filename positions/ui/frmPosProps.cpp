/*
 * Edits the title and description of the set shown in a position window. The constructor fills the
 * fields and remembers the starting texts; ok compares the fields with these and writes back only
 * what differs, marking the set and the project as changed. Cancel closes the dialog without
 * touching the set. A program-wide flag, bDialogOpen, is on from construction to destruction.
 */
#include "positions/ui/frmPosProps.h"

#include "core/DocumentHost.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "positions/ui/frmPositions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The title's limit is measured in bytes by TextByteWidth, not in characters.
constexpr int TitleBytes = 62;
} // namespace

frmPosProps::frmPosProps(frmPositions &parent)
    : QDialog(&parent)
    , m_parent(parent)
    , m_label1(new QLabel(this))
    , m_label2(new QLabel(this))
    , m_lblFile(new QLabel(this))
    , m_title(new QPlainTextEdit(this))
    , m_description(new QPlainTextEdit(this))
    , m_fileName(new QLineEdit(this))
    , m_ok(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    using velumo::TwipsLayout::place;
    using velumo::TwipsLayout::placeAt;
    setObjectName(QStringLiteral("frmPosProps"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::PositionProperties);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("(Properties)"));
    velumo::TwipsLayout::setFixedClientSize(this, 5895, 3870);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_lblFile->setObjectName(QStringLiteral("LblFile"));
    m_title->setObjectName(QStringLiteral("txtTitle"));
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_fileName->setObjectName(QStringLiteral("txtFileName"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_label1->setText(QStringLiteral("(Title:)"));
    m_label2->setText(QStringLiteral("(Description:)"));
    place(m_title, 1440, 480, 3015, 885);
    place(m_description, 1440, 1560, 3015, 1935);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(m_ok, 4680, 480, 960, 360);
    place(m_cancel, 4680, 960, 960, 360);
    // The file name sits above the visible area: filled, never read.
    place(m_lblFile, 240, -360, 195, 195);
    place(m_fileName, 1440, -360, 150, 195);
    m_lblFile->setWordWrap(true);
    m_fileName->setReadOnly(true);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // With this off, Cancel does not become the default button when it gets the focus, so OK keeps
    // that role.
    m_cancel->setAutoDefault(false);

    // Replaces the bracketed texts set above with those of the string table.
    LoadRes();
    placeAt(m_label1, 240, 480);
    placeAt(m_label2, 240, 1560);
    Trnx::values().bDialogOpen = true;
    const velumo::clsPosData &set = m_parent.set();
    if (set.sFilename.isEmpty()) {
        m_lblFile->setEnabled(false);
        m_fileName->setEnabled(false);
    }
    // Cut to the same limit as the title box. Otherwise a stored title over 62 bytes would differ
    // from its shortened copy in the box, and OK would rename the set without any edit by the
    // user.
    sTempTxt = Trnx::TruncateToBytes(set.sTitle, TitleBytes);
    sTempTxt2 = set.sComment;

    // Connected before the box is filled, so that a stored title over the limit is cut by
    // titleChanged at once.
    connect(m_title, &QPlainTextEdit::textChanged, this, &frmPosProps::titleChanged);
    connect(m_ok, &QPushButton::clicked, this, &frmPosProps::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_fileName->setText(set.sFilename);
    m_title->setPlainText(set.sTitle);
    m_description->setPlainText(
            QString(set.sComment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

frmPosProps::~frmPosProps()
{
    Trnx::values().bDialogOpen = false;
}

void frmPosProps::LoadRes()
{
    setWindowTitle(velumo::LoadResString(960));
    m_lblFile->setText(velumo::LoadResString(1402));
    m_label1->setText(velumo::LoadResString(181));
    m_label2->setText(velumo::LoadResString(110));
    m_ok->setText(velumo::LoadResString(1));
    m_cancel->setText(velumo::LoadResString(2));
}

void frmPosProps::titleChanged()
{
    const QString text = m_title->toPlainText();
    if (Trnx::TextByteWidth(text) <= TitleBytes)
        return;
    // Setting the text emits textChanged again; the nested call finds the text within the limit
    // and returns. It also puts the cursor at the start, hence the move to the end, even if the
    // user was typing in the middle.
    m_title->setPlainText(Trnx::TruncateToBytes(text, TitleBytes));
    m_title->moveCursor(QTextCursor::End);
}

void frmPosProps::ok()
{
    const QString title = m_title->toPlainText();
    // A title of spaces alone is refused before anything is written: the dialog stays open and a
    // changed description is not stored yet either.
    if (title.trimmed().isEmpty()) {
        velumo::msgBox(velumo::LoadResString(1707), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Exclamation);
        return;
    }
    velumo::clsPosData &set = m_parent.set();
    // Spaces added or removed at the ends do not count as a change. When the title does differ
    // otherwise, it is stored as typed, with such spaces.
    if (title.trimmed() != sTempTxt.trimmed()) {
        set.sTitle = title;
        set.PosDataNodeName = title;
        const QString key = m_parent.nodeKey();
        const std::optional<QString> owner = velumo::documentHost().parentNodeText(key);
        // Captions follow the form DefaultName uses: under a node "Unit 1" the title "Axis" gives
        // "Unit 1: Axis", and without a parent text just "Axis".
        m_parent.setWindowTitle(owner && !owner->isEmpty() ? *owner + QStringLiteral(": ") + title
                                                           : title);
        velumo::documentHost().setNodeText(key, title);
        set.Dirty(true);
        Trnx::values().bProjectChanged = true;
    }
    // The box shows line breaks alone; the set keeps its description's CR LF.
    const QString description = m_description->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // The remembered description still has its CR LF, so the box's text must be converted before
    // this comparison; otherwise a description of several lines would look changed each time.
    if (description.trimmed() != sTempTxt2.trimmed()) {
        set.sComment = description;
        set.Dirty(true);
        Trnx::values().bProjectChanged = true;
    }
    // Reached with nothing changed too: the dialog then closes and neither the set nor the project
    // is marked.
    accept();
}
