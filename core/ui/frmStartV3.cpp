/*
 * Shows the splash picture with version and notices, then starts the rest of the program from a
 * timer. The constructor builds the window and starts the 1200 ms timer; Timer1_Timer() reads the
 * stored language and either calls m_loadMainWindow or opens Frmflags with that same callback.
 * m_handedOver tells closeEvent() whether the start went on or was broken off.
 */
#include "core/ui/frmStartV3.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/FormPictures.h"
#include "core/ui/Frmflags.h"
#include "core/ui/Menus.h"
#include "core/ui/ProgramInfo.h"
#include "core/ui/TwipsLayout.h"
#include "platform/Registry.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// The root and path are the ones frmOptions writes to, so a language chosen there is found at the
// next start.
Registry settingsKey()
{
    Registry reg;
    reg.setRoot(Registry::HKCurrentUser);
    reg.setPath(Trnx::SettingsKeyPath());
    return reg;
}

QLabel *transparentLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
    label->setWordWrap(true);
    return label;
}

} // namespace

frmStartV3::frmStartV3(std::function<void()> loadMainWindow, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_loadMainWindow(std::move(loadMainWindow))
{
    using namespace velumo;
    setObjectName(QStringLiteral("frmStartV3"));
    // Qt deletes the window once it has closed, so it must be created with new and not used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    TwipsLayout::setFixedClientSize(this, 7065, 4380);

    // Created before the labels, because later siblings are drawn on top; the other way round the
    // picture would cover the texts. Its size comes from rect(), so the window size must be fixed
    // first.
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setScaledContents(true);
    m_image->setGeometry(rect());
    m_image->setPixmap(FormPictures::splash(size()));

    m_lblVersion = transparentLabel(this, QStringLiteral("lblVersion"));
    m_lblVersion->setAlignment(Qt::AlignCenter);
    QFont versionFont(QStringLiteral("Lucida Sans Unicode"), 18);
    versionFont.setBold(true);
    m_lblVersion->setFont(versionFont);
    m_lblVersion->setText(ProgramInfo::versionText());
    TwipsLayout::place(m_lblVersion, 4560, 2160, 2295, 375);
    TwipsLayout::growToFit(m_lblVersion);

    m_lblCopyrightDate = transparentLabel(this, QStringLiteral("lblCopyrightDate"));
    m_lblCopyrightDate->setText(ProgramInfo::noticeOfRights());
    TwipsLayout::place(m_lblCopyrightDate, 270, 2400, 3975, 420);
    TwipsLayout::growToFit(m_lblCopyrightDate);

    m_lblCopyright = transparentLabel(this, QStringLiteral("lblCopyright"));
    m_lblCopyright->setText(LoadResString(20));
    TwipsLayout::place(m_lblCopyright, 120, 3000, 5895, 1290);

    Menus::CentreOnScreen(this);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(1200);
    connect(m_timer, &QTimer::timeout, this, &frmStartV3::Timer1_Timer);
    m_timer->start();
}

void frmStartV3::Timer1_Timer()
{
    // Set before close() below, since closeEvent() would otherwise take this for a broken-off
    // start and quit the program.
    m_handedOver = true;
    Trnx::ProgramValues &v = Trnx::values();
    Registry reg = settingsKey();
    qint32 type = Registry::TypeString;
    const QString stored = reg.GetValue(QStringLiteral("Language"), type);

    if (!stored.isEmpty()) {
        // The stored code becomes part of file names, so only a real code passes.
        v.sLanguageCode = Trnx::CheckedLanguageCode(stored);
        m_loadMainWindow();
    } else {
        // GB and offset 0 are stored before the question appears, so the key already holds a
        // matching pair while the user decides.
        v.sLanguageCode = QStringLiteral("GB");
        reg.SetValue(QStringLiteral("Language"), Registry::TypeString, QStringLiteral("GB"));
        reg.SetValue(QStringLiteral("OffSet"), Registry::TypeString, QStringLiteral("0"));
        auto *flags = new Frmflags(m_loadMainWindow);
        flags->show();
    }
    m_timer->stop();
    // Follows the opening of the next window. Frmflags gets no parent here, so it is not destroyed
    // along with the splash.
    close();
}

void frmStartV3::closeEvent(QCloseEvent *event)
{
    // Nothing else of the program is up yet, and closing the last window no longer ends it.
    if (!m_handedOver)
        QCoreApplication::quit();
    QWidget::closeEvent(event);
}
