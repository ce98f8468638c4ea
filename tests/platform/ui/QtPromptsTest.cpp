/*
 * Drives the Qt dialogs behind the program's prompts as a user would, and checks what each prompt
 * answers. A prompt that opens a dialog does not return until that dialog closes, so a test first
 * hands whenDialogShown a callback and only then makes the call. The callback inspects the open
 * dialog and closes it; flags captured by reference carry what it saw back to the test. The file
 * dialog tests share a fixture with a fresh temporary folder, and the last one also watches that
 * folder for files being opened.
 */
#include "platform/ui/QtPrompts.h"
#include "platform/Help.h"

#include "tests/platform/ui/DialogDriver.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace velumo;
using velumo::testing::whenDialogShown;

namespace {

using B = QMessageBox::StandardButton;

// Gathered into a set, so the comparison ignores the order in which the style lays the buttons
// out. A button that is not a standard one counts as NoButton, 0, and would make the comparison
// fail.
std::set<int> standardButtonsOf(QMessageBox *box)
{
    std::set<int> found;
    for (QAbstractButton *each : box->buttons())
        found.insert(int(box->standardButton(each)));
    return found;
}

// Looks through every button box below the dialog and returns the first match, or null if none has
// the button. The test clicks the result at once, so it must ask for a button the dialog has.
QPushButton *buttonOf(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    for (QDialogButtonBox *bar : dialog->findChildren<QDialogButtonBox *>()) {
        if (QPushButton *button = bar->button(which))
            return button;
    }
    return nullptr;
}

// Creates an empty file, or empties one that exists; it is closed as the local QFile goes out of
// scope. A failed ASSERT_TRUE leaves only this helper: the caller runs on, with the test marked as
// failed.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// The inner block ends the object's life, so the call after it shows that destruction took the
// prompts out again. Were they still installed, msgBox would open a real box and wait for a user.
TEST(QtPrompts, InstallsItselfWhileItLives)
{
    {
        QtPrompts real;
        EXPECT_EQ(&prompts(), &real);
    }
    // Back to the prompts that back out without asking.
    EXPECT_EQ(msgBox("?", MsgButtons::YesNo), MsgAnswer::No);
}

// Each button set: the buttons shown, what Escape does, what Enter on the default button gives.
TEST(QtPrompts, MessageBoxButtonsKeysAndAnswers)
{
    struct Case
    {
        MsgButtons buttons;
        // Position within the button set, counted from 0: in YesNoCancel, 1 is No.
        int defaultButton;
        std::set<int> shown;
        std::optional<MsgAnswer> onEscape; // nothing: Escape leaves the box up
        MsgAnswer onEnter;
    };
    // AbortRetryIgnore and YesNo hold no Cancel button, so Escape has no answer to give there. A
    // box with OK alone takes Escape as Ok.
    const Case cases[] = {
            {MsgButtons::Ok, 0, {B::Ok}, MsgAnswer::Ok, MsgAnswer::Ok},
            {MsgButtons::OkCancel, 0, {B::Ok, B::Cancel}, MsgAnswer::Cancel, MsgAnswer::Ok},
            {MsgButtons::OkCancel, 1, {B::Ok, B::Cancel}, MsgAnswer::Cancel, MsgAnswer::Cancel},
            {MsgButtons::AbortRetryIgnore,
             1,
             {B::Abort, B::Retry, B::Ignore},
             std::nullopt,
             MsgAnswer::Retry},
            {MsgButtons::AbortRetryIgnore,
             2,
             {B::Abort, B::Retry, B::Ignore},
             std::nullopt,
             MsgAnswer::Ignore},
            {MsgButtons::YesNoCancel,
             0,
             {B::Yes, B::No, B::Cancel},
             MsgAnswer::Cancel,
             MsgAnswer::Yes},
            {MsgButtons::YesNoCancel,
             1,
             {B::Yes, B::No, B::Cancel},
             MsgAnswer::Cancel,
             MsgAnswer::No},
            {MsgButtons::YesNo, 0, {B::Yes, B::No}, std::nullopt, MsgAnswer::Yes},
            {MsgButtons::YesNo, 1, {B::Yes, B::No}, std::nullopt, MsgAnswer::No},
            {MsgButtons::RetryCancel,
             0,
             {B::Retry, B::Cancel},
             MsgAnswer::Cancel,
             MsgAnswer::Retry},
            // A default beyond the buttons falls back to the first.
            {MsgButtons::YesNo, 5, {B::Yes, B::No}, std::nullopt, MsgAnswer::Yes},
    };
    QtPrompts real;
    for (const Case &c : cases) {
        // Packs both values into one number for the failure message: the button set in the tens
        // and above, the default button in the last digit.
        SCOPED_TRACE(int(c.buttons) * 10 + c.defaultButton);
        // The fields are text, buttons, icon, title and default button, in that order.
        const MessageRequest request{"Question?", c.buttons, MsgIcon::None, {}, c.defaultButton};

        bool stayedUp = false;
        // The first round tries Escape. If the box survives that, Enter closes it, so message()
        // returns either way and the test cannot hang on a box left open.
        whenDialogShown([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(standardButtonsOf(box), c.shown);
            QTest::keyClick(box, Qt::Key_Escape);
            // keyClick delivers the key before it returns, so visibility at this point already
            // shows whether Escape closed the box.
            stayedUp = box->isVisible();
            if (stayedUp)
                QTest::keyClick(box, Qt::Key_Return);
        });
        const MsgAnswer first = real.message(request);
        EXPECT_EQ(stayedUp, !c.onEscape.has_value());
        // Without an Escape answer the box was closed by Enter instead, so that answer is
        // expected: No for YesNo with default 1.
        EXPECT_EQ(first, c.onEscape.value_or(c.onEnter));

        // A second box for the same request gets Enter alone. For the sets that Escape closes,
        // this is the only check of the default button.
        whenDialogShown([&](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
        EXPECT_EQ(real.message(request), c.onEnter);
    }
}

// A box without a way back cannot be closed from its title bar either.
TEST(QtPrompts, MessageBoxWithoutCancelIgnoresClose)
{
    QtPrompts real;
    bool stayedUp = false;
    whenDialogShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_TRUE(box);
        // close() sends the same close event as the title bar's button. The box has to ignore it,
        // which the visibility read next shows.
        box->close();
        stayedUp = box->isVisible();
        // The default button is No, number 1, so an answer of Yes can only come from this click
        // and not from the attempt to close.
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(real.message({"Sure?", MsgButtons::YesNo, MsgIcon::Question, {}, 1}), MsgAnswer::Yes);
    EXPECT_TRUE(stayedUp);
}

// An empty title falls back to the program's name. Line ends are brought to a single line feed,
// both from CR LF and from a lone CR.
TEST(QtPrompts, MessageBoxTitleTextAndIcon)
{
    struct Case
    {
        QString title;
        MsgIcon icon;
        QString text;
        QString shownTitle;
        QMessageBox::Icon shownIcon;
        QString shownText;
    };
    const Case cases[] = {
            {"", MsgIcon::None, "Plain", "Velumo", QMessageBox::NoIcon, "Plain"},
            {"File Not Found", MsgIcon::Exclamation, "Required language file missing\r\nDefaulting",
             "File Not Found", QMessageBox::Warning, "Required language file missing\nDefaulting"},
            {"", MsgIcon::Critical, "a\rb", "Velumo", QMessageBox::Critical, "a\nb"},
            {"", MsgIcon::Question, "q", "Velumo", QMessageBox::Question, "q"},
            // Texts are never read as markup: a file name may hold any character.
            {"", MsgIcon::Information, "<b>x</b>", "Velumo", QMessageBox::Information, "<b>x</b>"},
    };
    QtPrompts real;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        whenDialogShown([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), c.shownTitle);
            EXPECT_EQ(box->icon(), c.shownIcon);
            EXPECT_EQ(box->text(), c.shownText);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(real.message({c.text, MsgButtons::Ok, c.icon, c.title, 0}), MsgAnswer::Ok);
    }
}

// Accepting and cancelling must stay apart: one gives the text, the other nullopt, which is
// neither an empty string nor the default.
TEST(QtPrompts, InputBoxAnswersTheTextOrNothing)
{
    QtPrompts real;
    whenDialogShown([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Velumo");
        EXPECT_EQ(dialog->labelText(), "Name:");
        auto *edit = dialog->findChild<QLineEdit *>();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), "Default");
        // Changed from the proposed text, so the answer is shown to come from the field and not
        // from the request's default.
        edit->setText("Axis 1");
        buttonOf(dialog, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(real.input("Name:", "", "Default"), QString("Axis 1"));

    // This box is given a title, while the one before had an empty title and showed the program's
    // name. The text set here must be lost with Escape.
    whenDialogShown([](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), "Rename");
        modal->findChild<QLineEdit *>()->setText("thrown away");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(real.input("Name:", "Rename", "Default"), std::nullopt);
}

// F1 in a question opens the topic of the window that asks it: the nearest topic from the control
// in focus outwards (an editor inside a main window has its own), else the asking window's.
TEST(QtPrompts, AQuestionTakesTheHelpTopicOfTheWindowThatAsks)
{
    QtPrompts real;
    QDialog main;
    // Two topics are nested: 10 on the window, 5001 on the editor within it. Going outwards from
    // the field meets 5001 first; the other line edit sits directly in the window and reaches 10.
    main.setProperty(HelpContextIdProperty, 10);
    auto *editor = new QWidget(&main);
    editor->setProperty(HelpContextIdProperty, 5001);
    auto *field = new QLineEdit(editor);
    auto *outside = new QLineEdit(&main);
    main.show();
    const struct
    {
        QWidget *focus;
        int topic;
    } cases[] = {{field, 5001}, {outside, 10}};
    for (const auto &c : cases) {
        std::vector<int> seen;
        // Each question is asked from the window, with the control in focus.
        const auto from = [&] {
            // The window and the focus are set anew for each question, because the dialog before
            // took them away. Processing events lets the change take effect before the prompt
            // looks for the control in focus.
            QApplication::setActiveWindow(&main);
            c.focus->setFocus();
            QApplication::processEvents();
            whenDialogShown([&seen](QWidget *modal) {
                seen.push_back(helpContextIdOf(modal));
                QTest::keyClick(modal, Qt::Key_Escape);
            });
        };
        from();
        // OkCancel, because Escape has to close it: a YesNo box would stay up and the call would
        // not return.
        real.message({QStringLiteral("Sure?"), MsgButtons::OkCancel, MsgIcon::Question, {}, 0});
        from();
        real.input(QStringLiteral("Name:"), {}, {});
        from();
        real.openFile({});
        // One entry for each of the three dialogs, all with the same topic, such as 5001 three
        // times. A dialog that never ran its callback would show here as a shorter list.
        EXPECT_EQ(seen, std::vector<int>(3, c.topic)) << c.topic;
    }
}

// Each test gets an object of its own, and so a new folder with a.txt and b.mcp. Members are
// destroyed in reverse order: the prompts go first, then the folder is deleted.
struct FileDialogs : ::testing::Test
{
    QTemporaryDir dir;
    QtPrompts real;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be made.
        ASSERT_TRUE(dir.isValid());
        touch(dir.filePath("a.txt"));
        touch(dir.filePath("b.mcp"));
    }
};

TEST_F(FileDialogs, OpenShowsTheFiltersAndAnswersTheChoice)
{
    FileRequest request;
    request.title = "Open Program";
    request.folder = dir.path();
    // Labels and patterns alternate between the bars, and the closing bar adds no entry. A label
    // that lacks its pattern gets it in brackets, so Programs is shown as "Programs (*.mcp)", and
    // *.* is shown as *.
    request.filter = "Text (*.txt)|*.txt|Programs|*.mcp|All Files (*.*)|*.*|";
    // Counted from 1: 2 is Programs here, and the switch to All Files in the callback comes back
    // as 3.
    request.filterIndex = 2;
    whenDialogShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Open Program");
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList({"Text (*.txt)", "Programs (*.mcp)", "All Files (*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "Programs (*.mcp)");
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
        dialog->selectNameFilter("All Files (*)");
        dialog->selectFile(dir.filePath("a.txt"));
        // QFileDialog::accept is protected, so the call goes through the public one of QDialog. It
        // is virtual, so the file dialog's own version still runs with its checks.
        static_cast<QDialog *>(dialog)->accept();
    });
    const FileAnswer answer = real.openFile(request);
    EXPECT_EQ(answer.fileName, dir.filePath("a.txt"));
    EXPECT_EQ(answer.filterIndex, 3);
}

// The files come back in the order they were typed, not sorted: b.mcp before a.txt. fileName
// repeats the first of them, and chosen() gives the whole list.
TEST_F(FileDialogs, OpenAnswersEveryFileChosenAtOnceInTheirOrder)
{
    FileRequest request;
    request.folder = dir.path();
    request.filter = "All Files (*.*)|*.*|";
    request.multiSelect = true;
    whenDialogShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        // Found by the object name that Qt's own file dialog gives its name field; a native dialog
        // would have no such child.
        auto *typed = dialog->findChild<QLineEdit *>("fileNameEdit");
        ASSERT_TRUE(typed);
        // Several names are written each in quotes with a space between, the form the name field
        // takes when more than one file may be chosen.
        typed->setText("\"b.mcp\" \"a.txt\"");
        static_cast<QDialog *>(dialog)->accept();
    });
    const FileAnswer answer = real.openFile(request);
    EXPECT_EQ(answer.fileNames, QStringList({dir.filePath("b.mcp"), dir.filePath("a.txt")}));
    EXPECT_EQ(answer.fileName, dir.filePath("b.mcp"));
    EXPECT_EQ(answer.chosen(), answer.fileNames);
}

TEST_F(FileDialogs, OpenRefusesAMissingFileWhenItMustExist)
{
    struct Case
    {
        bool mustExist;
        bool accepted;
    };
    // The same missing file is chosen both times, so only mustExist decides between refusal and
    // acceptance.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        FileRequest request;
        request.folder = dir.path();
        request.filter = "All Files (*.*)|*.*";
        request.mustExist = c.mustExist;
        bool stayedUp = false;
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_TRUE(dialog);
            dialog->selectFile(dir.filePath("missing.txt"));
            // Refused, the dialog says so in a box of its own and stays.
            bool told = false;
            // Armed before accept(), because accept() itself opens the notice and returns only
            // once it is closed. That is also why told can be checked directly after it.
            if (c.mustExist)
                whenDialogShown(
                        [&](QWidget *notice) {
                            told = qobject_cast<QMessageBox *>(notice) != nullptr;
                            QTest::keyClick(notice, Qt::Key_Escape);
                        },
                        dialog);
            static_cast<QDialog *>(dialog)->accept();
            EXPECT_EQ(told, c.mustExist);
            stayedUp = dialog->isVisible();
            // A refused dialog is still open and has to be rejected, or openFile would not return.
            if (stayedUp)
                dialog->reject();
        });
        const FileAnswer answer = real.openFile(request);
        EXPECT_EQ(stayedUp, !c.accepted);
        // After a refusal and the cancel that follows, the answer holds no name at all, not the
        // one that was refused.
        EXPECT_EQ(answer.fileName, c.accepted ? dir.filePath("missing.txt") : QString());
    }
}

TEST_F(FileDialogs, SaveAsksBeforeReplacingOnlyWhenTold)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        FileRequest request;
        request.folder = dir.path();
        // This file exists from SetUp, so both rounds save over it and confirmOverwrite alone
        // decides whether a question comes.
        request.fileName = "b.mcp";
        request.filter = "Programs (*.mcp)|*.mcp";
        request.confirmOverwrite = confirm;
        bool asked = false;
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            // The question, when it comes, is answered yes.
            if (confirm)
                whenDialogShown(
                        [&](QWidget *question) {
                            asked = true;
                            auto *box = qobject_cast<QMessageBox *>(question);
                            ASSERT_TRUE(box);
                            box->button(QMessageBox::Yes)->click();
                        },
                        dialog);
            // Queued instead of called, so this callback is finished before the question opens a
            // modal loop of its own. With the dialog as context, the call is dropped should the
            // dialog be gone by then.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog *>(dialog)->accept(); });
        });
        const FileAnswer answer = real.saveFile(request);
        EXPECT_EQ(answer.fileName, dir.filePath("b.mcp"));
        EXPECT_EQ(asked, confirm);
    }
}

// A name typed without its extension is the kind's file: the dialog asks about replacing the
// file that will be written, and answers its name; a name with an extension of its own keeps it.
TEST_F(FileDialogs, SaveAddsTheKindsExtensionBeforeAskingToReplace)
{
    struct Case
    {
        const char *typed;
        bool asked; // b.mcp and a.txt exist
        const char *answered;
    };
    // Typed b becomes b.mcp, which exists, so a question comes. Typed c becomes c.mcp, which is
    // new, so none does. The name a.txt keeps its extension although the filter is Programs, and
    // it exists, so it is asked about too.
    for (const Case c :
         {Case{"b", true, "b.mcp"}, Case{"c", false, "c.mcp"}, Case{"a.txt", true, "a.txt"}}) {
        SCOPED_TRACE(c.typed);
        FileRequest request;
        request.folder = dir.path();
        request.filter = "Programs (*.mcp)|*.mcp|All Files (*.*)|*.*";
        // Given without its dot: b and mcp make b.mcp.
        request.defaultExtension = "mcp";
        bool asked = false;
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_TRUE(dialog);
            auto *typed = dialog->findChild<QLineEdit *>("fileNameEdit");
            ASSERT_TRUE(typed);
            typed->setText(QString::fromLatin1(c.typed));
            if (c.asked)
                whenDialogShown(
                        [&](QWidget *question) {
                            asked = true;
                            auto *box = qobject_cast<QMessageBox *>(question);
                            ASSERT_TRUE(box);
                            // The question has to name the completed file. If the extension were
                            // added only after the check, b would be looked for, not found, and
                            // b.mcp replaced without a word.
                            EXPECT_TRUE(box->text().contains(QString::fromLatin1(c.answered)))
                                    << box->text().toStdString();
                            box->button(QMessageBox::Yes)->click();
                        },
                        dialog);
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog *>(dialog)->accept(); });
        });
        const FileAnswer answer = real.saveFile(request);
        // Compared as std::string, so that a failure prints readable names.
        EXPECT_EQ(answer.fileName.toStdString(), dir.filePath(c.answered).toStdString());
        EXPECT_EQ(asked, c.asked);
    }
}

// The extension added follows the filter the user chooses: a pattern of one extension gives its
// own, any other the request's default.
TEST_F(FileDialogs, SaveAddsTheChosenFiltersExtension)
{
    struct Case
    {
        const char *filter;
        const char *answered;
    };
    // The .old pattern wins over the default mcp. Programs and the default agree. The pattern *
    // names no extension, so the default is used and c becomes c.mcp.
    for (const Case c : {Case{"Older (*.old)", "c.old"}, Case{"Programs (*.mcp)", "c.mcp"},
                         Case{"All Files (*)", "c.mcp"}}) {
        SCOPED_TRACE(c.filter);
        FileRequest request;
        request.folder = dir.path();
        request.filter = "Programs (*.mcp)|*.mcp|Older (*.old)|*.old|All Files (*.*)|*.*";
        request.defaultExtension = "mcp";
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_TRUE(dialog);
            // Chosen in the dialog's list of file types, as the user does.
            auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
            ASSERT_TRUE(types);
            const int index = types->findText(QString::fromLatin1(c.filter));
            ASSERT_GE(index, 0);
            types->setCurrentIndex(index);
            // setCurrentIndex alone does not emit these two signals, which Qt keeps for a choice
            // made by the user. They are sent by hand so that the dialog takes over the new
            // filter.
            emit types->activated(index);
            emit types->textActivated(types->currentText());
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText("c");
            // None of the files c.old and c.mcp exists, so no question about replacing can come up
            // and accept() can be called directly.
            static_cast<QDialog *>(dialog)->accept();
        });
        const FileAnswer answer = real.saveFile(request);
        EXPECT_EQ(answer.fileName.toStdString(), dir.filePath(c.answered).toStdString());
    }
}

// The request carries nothing but a folder, so this also shows that a dialog without title, filter
// or proposed name opens and can be cancelled.
TEST_F(FileDialogs, CancelAnswersNoFile)
{
    whenDialogShown([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    FileRequest request;
    request.folder = dir.path();
    EXPECT_TRUE(real.saveFile(request).fileName.isEmpty());
}

TEST_F(FileDialogs, FolderPickerAnswersAFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Programs"));
    whenDialogShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Choose a folder");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->selectFile(dir.filePath("Programs"));
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(real.folder("Choose a folder", dir.path()), dir.filePath("Programs"));

    // Cancelled, the picker answers an empty string and not the folder it started in.
    whenDialogShown([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(real.folder("Choose a folder", dir.path()), QString());
}

// Colours go in and out as the stored BGR numbers, red in the low byte.
TEST(QtPrompts, ColourPickerWorksOnBgrNumbers)
{
    struct Case
    {
        quint32 given;
        QColor shown;
        // An invalid colour marks the row in which the dialog is cancelled instead of accepted.
        QColor picked;
        std::optional<quint32> answer;
    };
    // Picked red 0x12, green 0x34 and blue 0x56 give 0x563412: red stays in the low byte, green
    // moves up by 8 bits and blue by 16. Given 0x0000FF is therefore pure red.
    const Case cases[] = {
            {0x0000FF, QColor(255, 0, 0), QColor(0x12, 0x34, 0x56), 0x563412},
            {0xFF0000, QColor(0, 0, 255), QColor(0, 255, 0), 0x00FF00},
            // A system colour has no colour of its own: the picker starts at white.
            {0x8000000F, QColor(Qt::white), QColor(1, 2, 3), 0x030201},
            {0x00FF00, QColor(0, 255, 0), QColor(), std::nullopt}, // cancelled
    };
    QtPrompts real;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->currentColor(), c.shown);
            if (!c.picked.isValid()) {
                dialog->reject();
                return;
            }
            dialog->setCurrentColor(c.picked);
            static_cast<QDialog *>(dialog)->accept();
        });
        EXPECT_EQ(real.colour(c.given), c.answer);
    }
}

TEST(QtPrompts, PrinterDialogOnTheProgramPrinter)
{
    QtPrompts real;
    for (const bool accept : {true, false}) {
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_TRUE(dialog);
            // Compared by address: the dialog must work on the program's own printer, as settings
            // made on another object would not reach it.
            EXPECT_EQ(dialog->printer(), &real.printer());
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(real.printerSetup(), accept);
    }
}

// The hourglass stays while any caller still holds it; a stray release does not unbalance it.
TEST(QtPrompts, BusyCursorNests)
{
    QtPrompts real;
    // overrideCursor() is null while no override is set, so it is tested before its shape is read.
    const auto waiting = [] {
        return QApplication::overrideCursor()
               && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    // A release with nothing held. If it took the count to -1, the first BusyCursor would only
    // bring it back to 0 and no hourglass would show.
    real.setBusy(false);
    EXPECT_FALSE(waiting());
    {
        BusyCursor outer;
        EXPECT_TRUE(waiting());
        {
            BusyCursor inner;
        }
        // The inner holder is gone but the outer one remains, so one release of two must not end
        // the hourglass.
        EXPECT_TRUE(waiting());
    }
    EXPECT_FALSE(waiting());
    // waiting() would be false for any other cursor shape too; null shows that no override was
    // left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A dialog given no folder, or one that is gone, opens in the user's home: never in whatever
// folder the program runs in.
TEST_F(FileDialogs, WithoutAFolderThereTheDialogOpensInTheHome)
{
    // Run from the home folder, the test could not tell the two places apart, so it stops here.
    ASSERT_NE(QDir::currentPath(), QDir::homePath());
    for (const QString &folder : {QString(), dir.filePath("gone")}) {
        SCOPED_TRACE(folder.toStdString());
        FileRequest request;
        request.folder = folder;
        request.fileName = "Set.mcq";
        QString openedIn;
        whenDialogShown([&](QWidget *modal) {
            openedIn = qobject_cast<QFileDialog *>(modal)->directory().absolutePath();
            static_cast<QDialog *>(modal)->reject();
        });
        // The answer is dropped, as the callback has already noted the folder that matters.
        real.saveFile(request);
        EXPECT_EQ(openedIn, QDir::homePath());
    }
}

// The Type column tells each file's kind by its extension: the program's own files as "MCP
// file", a name without one as "File", never "unknown".
TEST_F(FileDialogs, TheTypeColumnTellsEachFileByItsExtension)
{
    // A third file, without an extension, next to a.txt and b.mcp; the wait below counts on
    // exactly three.
    touch(dir.filePath("notes"));
    FileRequest request;
    request.folder = dir.path();
    request.filter = "All Files (*.*)|*.*";
    QMap<QString, QString> types;
    whenDialogShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_TRUE(dialog);
        auto *model = dialog->findChild<QFileSystemModel *>();
        ASSERT_TRUE(model);
        // The model fills its rows in the background, so the listing is read again until all three
        // names are there, for at most 5 seconds. The result can go unused: a file not listed
        // fails the checks after the dialog.
        [[maybe_unused]] const bool listed = QTest::qWaitFor(
                [&] {
                    const QModelIndex folder = model->index(dir.path());
                    types.clear();
                    // Column 0 of a QFileSystemModel holds the name and column 2 the type.
                    for (int row = 0; row < model->rowCount(folder); ++row)
                        types[model->index(row, 0, folder).data().toString()]
                                = model->index(row, 2, folder).data().toString();
                    return types.size() == 3;
                },
                5000);
        static_cast<QDialog *>(dialog)->reject();
    });
    real.openFile(request);
    EXPECT_EQ(types.value("b.mcp").toStdString(), "MCP file");
    EXPECT_EQ(types.value("notes").toStdString(), "File");
    // The wording is left open for this file. The check for empty text is needed because a missing
    // entry gives an empty string, which would pass as "not unknown".
    EXPECT_FALSE(types.value("a.txt").isEmpty());
    EXPECT_NE(types.value("a.txt").toStdString(), "unknown");
}

// A folder may hold files that block whoever reads them (the kernel's message log, a FIFO):
// a file dialog lists them by their names and opens none of them, so it can never hang there.
TEST_F(FileDialogs, ListingAFolderOpensNoFileInIt)
{
    // A file whose name says nothing of its kind: only its contents could tell.
    QFile log(dir.filePath("kmsg"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("<6>kernel line\n");
    log.close();
    // Kept in a variable of its own, since the writer thread uses its bytes for as long as it
    // runs.
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // A reader of the FIFO waits for a writer: this one comes and goes at once, so a dialog at
    // fault fails the test instead of hanging it.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (; !done; QThread::msleep(20)) {
            // A non-blocking open for writing fails at once while the FIFO has no reader. When a
            // reader is waiting, it succeeds, and the close right after gives that reader an end
            // of file.
            if (const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        }
    });
    // Non-blocking, so that the read loop below ends when no event is left instead of waiting for
    // the next one.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Empties the queue of events and returns the names of the files opened since the last call.
    const auto opened = [&] {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // An event about the watched folder itself has no name. Listing the folder opens
                // it, so these events are expected and are passed over.
                if (event->len > 0)
                    names << QFile::decodeName(event->name);
                // Records vary in size: len counts the name with its padding, so header plus len
                // leads to the next one.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    };
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving);
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN), 0);
        // Throws away what was queued so far, so the check at the end of the round sees this
        // dialog's events alone.
        opened();
        FileRequest request;
        request.folder = dir.path();
        request.filter = "All Files (*.*)|*.*";
        QStringList shown;
        whenDialogShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_TRUE(dialog);
            auto *model = dialog->findChild<QFileSystemModel *>();
            ASSERT_TRUE(model);
            // Listed with each file's kind, as the detail view shows it; what was listed is
            // checked once the dialog is gone.
            [[maybe_unused]] const bool listed = QTest::qWaitFor(
                    [&] {
                        const QModelIndex folder = model->index(dir.path());
                        shown.clear();
                        for (int row = 0; row < model->rowCount(folder); ++row) {
                            const QModelIndex name = model->index(row, 0, folder);
                            // A row counts only once its type is filled in, since working out the
                            // type is the step that could lead to opening the file.
                            if (!model->index(row, 2, folder).data().toString().isEmpty())
                                shown << name.data().toString();
                        }
                        return shown.contains("kmsg");
                    },
                    5000);
            static_cast<QDialog *>(dialog)->reject();
        });
        if (saving)
            real.saveFile(request);
        else
            real.openFile(request);
        // Gives the next check its meaning: that nothing was opened proves little unless the
        // folder was really listed.
        EXPECT_TRUE(shown.contains("kmsg")) << shown.join(' ').toStdString();
        EXPECT_EQ(opened(), QStringList());
    }
    // Set before the join, as the writer's loop ends on nothing else.
    done = true;
    writer.join();
    ::close(watch);
}
