#include "platform/ui/QtPrompts.h"

#include "platform/BackOutAnswer.h"
#include "platform/Help.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/FileDialogFilter.h"
#include "platform/ui/NameOnlyFileIcons.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>

namespace velumo {

namespace {

constexpr int kMessageBoxTwips = 4500;
const QSize kFileDialogTwips(12000, 6750);

const QString &programTitle()
{
    static const QString title = QStringLiteral("Velumo");
    return title;
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? programTitle() : title;
}

// Message texts come with the old system's CR LF line breaks.
QString plainLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

struct ButtonSet
{
    std::vector<QMessageBox::StandardButton> buttons;
    // The button Escape presses; NoButton when Escape does nothing.
    QMessageBox::StandardButton escape;
};

ButtonSet buttonsOf(MsgButtons buttons)
{
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::Ok:
        return {{B::Ok}, B::Ok};
    case MsgButtons::OkCancel:
        return {{B::Ok, B::Cancel}, B::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, B::Retry, B::Ignore}, B::NoButton};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, B::No, B::Cancel}, B::Cancel};
    case MsgButtons::YesNo:
        return {{B::Yes, B::No}, B::NoButton};
    case MsgButtons::RetryCancel:
        return {{B::Retry, B::Cancel}, B::Cancel};
    }
    return {{B::Ok}, B::Ok};
}

// A button's caption in the program's language, where the string table has one; the others
// keep the toolkit's own caption. The access key stays, as the toolkit's captions have one.
QString captionOf(QMessageBox::StandardButton button, const QString &toolkitCaption)
{
    int id = 0;
    switch (button) {
    case QMessageBox::Ok:
        id = 1;
        break;
    case QMessageBox::Cancel:
        id = 2;
        break;
    case QMessageBox::Yes:
        id = 1598;
        break;
    case QMessageBox::No:
        id = 1599;
        break;
    default:
        return toolkitCaption;
    }
    const QString caption = LoadResString(id);
    if (caption.isEmpty())
        return toolkitCaption;
    return caption.contains(u'&') ? caption : u'&' + caption;
}

MsgAnswer answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Abort:
        return MsgAnswer::Abort;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Ignore:
        return MsgAnswer::Ignore;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return MsgAnswer::Cancel;
    }
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A message box that, when it offers no way back, can only be left through one of its buttons:
// QMessageBox on its own would make No (or the only reject button) the Escape button.
class AnswerOnlyBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    bool escapeAllowed = true;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!escapeAllowed && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (!escapeAllowed) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

// A message box sizes itself to its text as it shows; a row of room across its foot keeps it
// as wide as its title needs and never a sliver, however short the text.
void keepWide(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int width = std::max(windowTitleWidth(box), Twips::toPixels(kMessageBoxTwips));
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The file list in detail shows each name, size, type and date whole: the dialog opens wide
// enough, the name takes the room left and the other columns their contents' width.
void showDetailsWhole(QFileDialog &dialog)
{
    dialog.resize(Twips::toPixels(kFileDialogTwips));
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// A dialog opens in the folder it is given while that folder is there; otherwise (no folder
// given, or one removed since) in the user's home, never wherever the program happens to run.
QString startFolder(const QString &folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

QString startPath(const FileRequest &request)
{
    const QString folder = startFolder(request.folder);
    if (request.fileName.isEmpty())
        return folder;
    if (QFileInfo(request.fileName).isAbsolute())
        return request.fileName;
    return QDir(folder).filePath(request.fileName);
}

// The help topic of the window a question is asked from, which F1 in the question opens: the
// nearest topic from the control in focus outwards (an editor in the main window's area has its
// own), else from the owner outwards.
int askersTopic(QWidget *owner)
{
    for (QWidget *from : {QApplication::focusWidget(), owner}) {
        for (QWidget *w = from; w; w = w->parentWidget()) {
            if (const int id = helpContextIdOf(w))
                return id;
        }
    }
    return 0;
}

void takeAskersTopic(QWidget &question)
{
    question.setProperty(HelpContextIdProperty, askersTopic(question.parentWidget()));
}

} // namespace

QWidget *dialogOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QtPrompts::QtPrompts()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setPrompts(this);
}

QtPrompts::~QtPrompts()
{
    if (&prompts() == this)
        setPrompts(nullptr);
    while (m_busy > 0)
        setBusy(false);
}

QPrinter &QtPrompts::printer()
{
    return *m_printer;
}

MsgAnswer QtPrompts::message(const MessageRequest &request)
{
    const ButtonSet set = buttonsOf(request.buttons);
    AnswerOnlyBox box(dialogOwner());
    takeAskersTopic(box);
    box.setWindowTitle(titleOr(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(plainLines(request.text));
    box.setIcon(iconOf(request.icon));
    keepWide(box);
    for (QMessageBox::StandardButton each : set.buttons) {
        QPushButton *button = box.addButton(each);
        button->setText(captionOf(each, button->text()));
    }
    const size_t defaultIndex
            = request.defaultButton >= 0 && size_t(request.defaultButton) < set.buttons.size()
                      ? size_t(request.defaultButton)
                      : 0;
    box.setDefaultButton(set.buttons[defaultIndex]);
    box.escapeAllowed = set.escape != QMessageBox::NoButton;
    if (box.escapeAllowed)
        box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // Only a box taken down from outside (the program closing) ends without a button.
    if (!clicked)
        return backOutAnswer(request.buttons);
    return answerOf(box.standardButton(clicked));
}

std::optional<QString> QtPrompts::input(const QString &prompt, const QString &title,
                                        const QString &defaultText)
{
    QInputDialog dialog(dialogOwner());
    takeAskersTopic(dialog);
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(plainLines(prompt));
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(captionOf(QMessageBox::Ok, dialog.okButtonText()));
    dialog.setCancelButtonText(captionOf(QMessageBox::Cancel, dialog.cancelButtonText()));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

FileAnswer QtPrompts::fileDialog(const FileRequest &request, bool saving)
{
    // Declared first, so they outlive the dialog that lists with them.
    NameOnlyFileIcons icons;
    QFileDialog dialog(dialogOwner(), request.title);
    takeAskersTopic(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    showDetailsWhole(dialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (saving)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(saving && request.confirmOverwrite));
    const QStringList filters = FileDialogFilter::toNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // The dialog adds the chosen filter's extension before it asks about replacing a file: the
    // question is about the file the program will write.
    if (saving) {
        const auto suffixFor = [&request, &filters](const QString &filter) {
            return extensionOfFilter(request, int(filters.indexOf(filter)) + 1);
        };
        dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixFor](const QString &filter) {
                             dialog.setDefaultSuffix(suffixFor(filter));
                         });
    }
    dialog.setDirectory(startFolder(request.folder));
    if (!request.fileName.isEmpty())
        dialog.selectFile(startPath(request));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    return {dialog.selectedFiles().constFirst(), chosen >= 0 ? int(chosen) + 1 : 1,
            dialog.selectedFiles()};
}

FileAnswer QtPrompts::openFile(const FileRequest &request)
{
    return fileDialog(request, false);
}

FileAnswer QtPrompts::saveFile(const FileRequest &request)
{
    return fileDialog(request, true);
}

QString QtPrompts::folder(const QString &title, const QString &folder)
{
    NameOnlyFileIcons icons;
    QFileDialog dialog(dialogOwner(), title);
    takeAskersTopic(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    showDetailsWhole(dialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setDirectory(startFolder(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<quint32> QtPrompts::colour(quint32 bgr)
{
    // A system colour has no colour of its own to start from; the dialog starts at white.
    const QColor start = Twips::isSystemColour(bgr) ? QColor(Qt::white) : Twips::colourFromBgr(bgr);
    QColorDialog dialog(start, dialogOwner());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Twips::bgrFromColour(dialog.currentColor());
}

bool QtPrompts::printerSetup()
{
    QPrintDialog dialog(m_printer.get(), dialogOwner());
    return dialog.exec() == QDialog::Accepted;
}

void QtPrompts::setBusy(bool busy)
{
    if (busy) {
        if (m_busy++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (m_busy == 0)
        return;
    if (--m_busy == 0)
        QApplication::restoreOverrideCursor();
}

} // namespace velumo
