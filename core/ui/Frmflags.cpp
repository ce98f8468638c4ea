/*
 * Lets the user pick one of five languages by clicking a flag or by dragging a pointer picture
 * onto it. Both ways end in ImgFlag_Click, which updates the name, the pointer and the remembered
 * choice; nothing is stored until OK. The position from 0 to 4 links the flags, codes, names, left
 * edges and string table offsets, so these must keep the same order. A drag hides the pointer, and
 * the drop handlers of the flags and the background bring it back. When the dialog finishes, the
 * callback for the main window is queued.
 */
#include "core/ui/Frmflags.h"

#include "core/InterfaceLanguages.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "core/ui/FormPictures.h"
#include "core/ui/Menus.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace {

// Each position's offset in the string table, four characters per language.
const QString kOffsets = QStringLiteral("00002000400060008000");
// In twips and by flag position; ImgFlag_Click uses the same values to place the pointer.
const int kFlagLefts[5] = {405, 1800, 3200, 4600, 6000};
constexpr int kFlagTop = 1200;

// The private format tells the pointer's drag from other drags, such as files or text, which are
// not accepted.
bool carriesPointer(const QMimeData *mime)
{
    return mime && mime->hasFormat(QString::fromLatin1(velumo::ui::kPointerMime));
}

} // namespace

Frmflags::Frmflags(std::function<void()> loadMainWindow, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_loadMainWindow(std::move(loadMainWindow))
{
    using namespace velumo;
    setObjectName(QStringLiteral("Frmflags"));
    // The dialog deletes itself once closed, so it has to be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::GettingStarted);
    setAcceptDrops(true);
    TwipsLayout::setFixedClientSize(this, 7365, 4380);

    // The dialog always speaks English: the language is not chosen yet.
    Trnx::setLanguageOffset(0);
    // The offset has to be reset before this first text is loaded, as the labels and buttons below
    // take theirs just once.
    setWindowTitle(LoadResString(95));

    m_lblFlag = new QLabel(this);
    m_lblFlag->setObjectName(QStringLiteral("LblFlag"));
    QFont flagFont(QStringLiteral("Verdana"), 18);
    flagFont.setBold(true);
    flagFont.setItalic(true);
    m_lblFlag->setFont(flagFont);
    m_lblFlag->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_lblFlag->setText(LoadResString(96));
    TwipsLayout::placeAt(m_lblFlag, 480, 360);

    m_codes = Trnx::interfaceLanguageCodes();
    m_names = Trnx::interfaceLanguageNames();
    for (int i = 0; i < 5; ++i) {
        auto *picture = new ui::FlagPicture(this, i);
        TwipsLayout::place(picture, kFlagLefts[i], kFlagTop, 900, 600);
        // The picture is placed first because the flag is drawn at the label's pixel size.
        picture->setPixmap(FormPictures::flag(m_codes[i], picture->size()));
        m_flags[i] = picture;
    }

    m_pointer = new ui::PointerPicture(this);
    // The same spot that ImgFlag_Click computes for the first flag: 405 + 800 = 1205 and 1200 +
    // 600 = 1800.
    TwipsLayout::place(m_pointer, 1205, 1800, 435, 465);
    m_pointer->setPixmap(FormPictures::pointer(m_pointer->size()));

    auto *ok = new QPushButton(LoadResString(1), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    TwipsLayout::place(ok, 6000, 2640, 960, 336);
    connect(ok, &QPushButton::clicked, this, &Frmflags::CmdOK_Click);

    auto *cancel = new QPushButton(LoadResString(2), this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    TwipsLayout::place(cancel, 6000, 3120, 960, 336);
    // Cancelling writes no settings and leaves the language offset at the 0 set above.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *help = new QPushButton(LoadResString(3), this);
    help->setObjectName(QStringLiteral("CmdHelp"));
    help->setAutoDefault(false);
    TwipsLayout::place(help, 6000, 3600, 960, 336);
    connect(help, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });

    auto *hint = new QLabel(LoadResString(97), this);
    hint->setObjectName(QStringLiteral("LblClicktoChange"));
    QFont hintFont(QStringLiteral("MS Sans Serif"));
    hintFont.setPointSizeF(8.25);
    hintFont.setBold(true);
    hint->setFont(hintFont);
    hint->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    TwipsLayout::placeAt(hint, 480, 3720);

    Menus::CentreOnScreen(this);

    // Every way of closing the dialog goes on to the main window.
    connect(this, &QDialog::finished, this, [this] {
        // Taking the callback out of the member makes it run once at most. It is queued with the
        // application as context, so it runs after the closing is done and does not depend on this
        // dialog still existing.
        if (auto load = std::exchange(m_loadMainWindow, nullptr))
            QTimer::singleShot(0, qApp, std::move(load));
    });
}

void Frmflags::ImgFlag_Click(int index)
{
    // The index is used on the arrays below without further tests, so a position outside 0 to 4
    // changes nothing.
    if (index < 0 || index > 4)
        return;
    m_lblFlag->setText(m_names[index]);
    // The names differ in length, and the label does not resize itself outside a layout.
    m_lblFlag->adjustSize();
    // Just below the flag's right half.
    m_pointer->move(velumo::Twips::toPixels(QPoint(kFlagLefts[index] + 800, kFlagTop + 600)));
    // Needed after a drag, which hid the pointer.
    m_pointer->show();
    // Stored from 1 to 5; CmdOK_Click takes the 1 off again.
    m_chosen = index + 1;
}

void Frmflags::ImgPointer_DragStart()
{
    m_pointer->hide();
}

void Frmflags::ImgPointer_DropOnBackground()
{
    // The pointer was hidden but not moved, so it reappears under the flag chosen before and the
    // choice stands.
    m_pointer->show();
}

void Frmflags::dragEnterEvent(QDragEnterEvent *event)
{
    // Without accepting here, no drop event would arrive.
    if (carriesPointer(event->mimeData()))
        event->acceptProposedAction();
}

void Frmflags::dropEvent(QDropEvent *event)
{
    if (!carriesPointer(event->mimeData()))
        return;
    // Drops over a label or a button reach the dialog too; only the bare background counts.
    if (childAt(event->position().toPoint()) != nullptr) {
        // Refusing the drop leaves the pointer hidden, since the show call below is not reached.
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    ImgPointer_DropOnBackground();
}

void Frmflags::CmdOK_Click()
{
    Registry reg;
    reg.setRoot(Registry::HKCurrentUser);
    reg.setPath(Trnx::SettingsKeyPath());

    const int at = m_chosen - 1;
    const QString code = m_codes[at];
    Trnx::ProgramValues &v = Trnx::values();
    v.currentUnitLanguage = code;
    v.sLanguageCode = code;
    // Four characters are cut out per position: the third language has at = 2, so the cut starts
    // at 8, reads "4000" and gives 4000.
    const int offset = kOffsets.mid(at * 4, 4).toInt();
    Trnx::setLanguageOffset(offset);

    // Both values are written as strings, the offset as plain digits without leading zeros: "0000"
    // is stored as "0".
    reg.SetValue(QStringLiteral("Language"), Registry::TypeString, code);
    reg.SetValue(QStringLiteral("OffSet"), Registry::TypeString, QString::number(offset));
    accept();
}

namespace velumo::ui {

FlagPicture::FlagPicture(Frmflags *dialog, int index)
    : QLabel(dialog)
    , m_dialog(dialog)
    , m_index(index)
{
    setObjectName(QStringLiteral("ImgFlag%1").arg(index));
    setScaledContents(true);
    setAcceptDrops(true);
}

void FlagPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the flag does not count as a click.
    if (rect().contains(event->position().toPoint()))
        m_dialog->ImgFlag_Click(m_index);
}

void FlagPicture::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesPointer(event->mimeData()))
        event->acceptProposedAction();
}

void FlagPicture::dropEvent(QDropEvent *event)
{
    if (!carriesPointer(event->mimeData()))
        return;
    event->acceptProposedAction();
    // A drop counts as a click on this flag, which also moves the hidden pointer here and shows
    // it.
    m_dialog->ImgFlag_Click(m_index);
}

PointerPicture::PointerPicture(Frmflags *dialog)
    : QLabel(dialog)
    , m_dialog(dialog)
{
    setObjectName(QStringLiteral("ImgPointer"));
    setScaledContents(true);
}

void PointerPicture::mousePressEvent(QMouseEvent *event)
{
    // A press alone starts nothing; its place is kept to measure the movement and to hold the
    // picture at the grabbed point.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->position().toPoint();
}

void PointerPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // The horizontal and vertical distances are added and compared with the platform's threshold,
    // so a slight shake while pressing does not start a drag.
    if ((event->position().toPoint() - m_pressedAt).manhattanLength()
        < QApplication::startDragDistance())
        return;
    // Cleared before the drag runs, so that later moves need a new press to start another.
    m_pressed = false;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kPointerMime), QByteArray("1"));
    // The drag object takes ownership of the data, and Qt deletes the drag when it is over, so
    // neither is deleted here.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap());
    drag->setHotSpot(m_pressedAt);
    // Must come before exec, which returns only when the drag has ended; hiding afterwards would
    // undo the show call of the drop handlers.
    m_dialog->ImgPointer_DragStart();
    // A drop anywhere else (a label, a button, outside the window) leaves the pointer hidden.
    drag->exec(Qt::MoveAction);
}

} // namespace velumo::ui
