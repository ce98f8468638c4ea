/*
 * Lets the user pick from one of two lists that occupy the same place, and joins a folder and a
 * file-name prefix into a destination. setSingleSelection() decides which list is visible and
 * which one selectedPrograms() reads. changeDrive() keeps m_folder and the root of the folder tree
 * in step, and resizeForPrefix() fits the window height to the controls in view. The results stay
 * in the object after the dialog closes, where `cancelled` tells the two ways of closing apart.
 */
#include "online/ui/frmMCProgramSelection.h"

#include "core/ui/Menus.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace velumo {

namespace {

constexpr int Width = 4425;
constexpr int ChkPrefixTop = 2268;
constexpr int DriveTop = 4272;

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

} // namespace

frmMCProgramSelection::frmMCProgramSelection(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMCProgramSelection"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty(HelpContextIdProperty, HelpTopics::ProgramSelection);
    m_programsLabel = new QLabel(this);
    m_programsLabel->setGeometry(at(228, 144, 2500, 240));
    ListPrograms = new QListWidget(this);
    ListPrograms->setGeometry(at(228, 384, 2532, 1620));
    // In this mode a plain click toggles an item, so several can be picked without holding a key.
    ListPrograms->setSelectionMode(QAbstractItemView::MultiSelection);
    ListPrograms->setSortingEnabled(true);
    ListPrograms2 = new QListWidget(this);
    ListPrograms2->setGeometry(ListPrograms->geometry());
    ListPrograms2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListPrograms2->hide();
    const auto button = [this](const char *name, int top) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at(3120, top, 1100, 336));
        return b;
    };
    ButtonOk = button("ButtonOk", 360);
    ButtonCancel = button("ButtonCancel", 795);
    CmdAll = button("CmdAll", 1230);
    ButtonHelp = button("ButtonHelp", 1665);
    ButtonOk->setDefault(true);
    ChkPrefix = new QCheckBox(this);
    ChkPrefix->setGeometry(at(228, ChkPrefixTop, 2508, 300));
    m_prefixLabel = new QLabel(this);
    m_prefixLabel->setGeometry(at(228, 2808, 1400, 240));
    TxtFilePrefix = new QLineEdit(this);
    TxtFilePrefix->setGeometry(at(1716, 2760, 1044, 300));
    TxtFilePrefix->installEventFilter(this);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1 = new QTreeView(this);
    Dir1->setModel(m_folders);
    Dir1->setGeometry(at(228, 3288, 3972, 888));
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    Drive1 = new QComboBox(this);
    Drive1->setGeometry(at(228, DriveTop, 3972, 288));
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        Drive1->addItem(volume.rootPath());
    changeDrive(QDir::homePath());
    // textActivated comes from the user's choice only, also when the same entry is picked again,
    // so a drive that was not ready can be retried.
    connect(Drive1, &QComboBox::textActivated, this, &frmMCProgramSelection::changeDrive);
    connect(ButtonOk, &QPushButton::clicked, this, &frmMCProgramSelection::ButtonOk_Click);
    connect(ButtonCancel, &QPushButton::clicked, this, &frmMCProgramSelection::reject);
    connect(CmdAll, &QPushButton::clicked, ListPrograms, &QListWidget::selectAll);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });
    connect(ChkPrefix, &QCheckBox::clicked, this, [this] {
        // The option is flipped, not read from the box. Both start off and stay in step as long as
        // the box changes by clicks; setChecked() emits no clicked signal and would leave them
        // opposite.
        m_prefixOption = !m_prefixOption;
        resizeForPrefix();
    });
    LoadRes();
    resizeForPrefix();
}

void frmMCProgramSelection::LoadRes()
{
    setWindowTitle(LoadResString(170));
    ButtonOk->setText(LoadResString(1));
    ButtonCancel->setText(LoadResString(2));
    CmdAll->setText(LoadResString(6));
    ButtonHelp->setText(LoadResString(3));
    m_programsLabel->setText(LoadResString(171));
    ChkPrefix->setText(LoadResString(172));
    m_prefixLabel->setText(LoadResString(173));
}

// Only the mode, the caption and the visibility change. The two lists keep their own items and
// selections, so the caller must fill the one that this call makes visible.
void frmMCProgramSelection::setSingleSelection(bool single)
{
    m_single = single;
    setWindowTitle(LoadResString(single ? 680 : 170));
    ListPrograms->setVisible(!single);
    ListPrograms2->setVisible(single);
    CmdAll->setVisible(!single);
    ChkPrefix->setVisible(!single);
}

void frmMCProgramSelection::resizeForPrefix()
{
    // With the option the height is 4272 + 1068 - 400 = 4940, below the drive box, which ends at
    // 4560. Without it the height is 2268 + 828 - 400 = 2696, just above the prefix field at 2760.
    const int height = m_prefixOption ? DriveTop + 1068 : ChkPrefixTop + 828;
    setFixedSize(Twips::toPixels(QSize(Width, height - 400)));
    // Without the prefix option the window ends above the prefix and folder controls.
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_prefixLabel, TxtFilePrefix, Dir1, Drive1})
        control->setVisible(m_prefixOption);
}

QString frmMCProgramSelection::cleanPrefix(const QString &text)
{
    const QString upper = text.toUpper();
    QString clean;
    // Only the first four characters are looked at, and a dropped one is not replaced by a later
    // one: "a-b_cd" becomes "A-B_CD", its first four are "A-B_", and the result is "AB_".
    for (qsizetype i = 0; i < std::min<qsizetype>(4, upper.size()); ++i) {
        const QChar c = upper[i];
        const bool letter = c >= u'A' && c <= u'Z';
        const bool digit = c >= u'0' && c <= u'9';
        if (letter || digit || (c == u'_' && i > 0))
            clean += c;
    }
    return clean;
}

bool frmMCProgramSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtFilePrefix && event->type() == QEvent::FocusOut)
        TxtFilePrefix->setText(cleanPrefix(TxtFilePrefix->text()));
    return QDialog::eventFilter(watched, event);
}

QStringList frmMCProgramSelection::selectedPrograms() const
{
    QStringList names;
    for (const QListWidgetItem *item : (m_single ? ListPrograms2 : ListPrograms)->selectedItems())
        names << item->text();
    return names;
}

void frmMCProgramSelection::ButtonOk_Click()
{
    // With nothing picked the dialog stays open, and m_destination and `cancelled` keep their
    // values.
    if (ListPrograms->selectedItems().isEmpty() && ListPrograms2->selectedItems().isEmpty()) {
        msgBox(LoadResString(174), MsgButtons::Ok, MsgIcon::Information, LoadResString(175));
        return;
    }
    QString folder = m_folder;
    // A root such as "C:/" already ends in a slash and gets no second one. Folder "/data" with
    // prefix "AB_" gives "/data/AB_"; without a prefix the destination is "/data/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    m_destination = folder + TxtFilePrefix->text().trimmed();
    cancelled = false;
    accept();
}

bool frmMCProgramSelection::changeDrive(const QString &path)
{
    const QDir dir(path);
    // The checks come before m_folder is touched, so a missing or unreadable folder leaves both
    // the folder and the tree as they were.
    if (!dir.exists() || !dir.isReadable()) {
        msgBox(LoadResString(176), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_folder = dir.absolutePath();
    Dir1->setRootIndex(m_folders->setRootPath(m_folder));
    return true;
}

void frmMCProgramSelection::reject()
{
    // QDialog sends the title bar's close button through reject() as well, so closing that way
    // also counts as a cancel.
    cancelled = true;
    QDialog::reject();
}

} // namespace velumo
