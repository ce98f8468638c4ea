#include "core/ui/MiddlewareInfo.h"

#include "comms/CommsProject.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velumo::MiddlewareInfo {

namespace {

QString version()
{
    QString discarded;
    return CorvaneInterface::CorvaneVersion(discarded);
}

// The width a window's title needs in its title bar: the text and room for the bar's icon and
// buttons, which the window system draws in about three text heights each.
int titleWidth(const QWidget &window, const QString &title)
{
    const QFontMetrics metrics(window.font());
    return metrics.horizontalAdvance(title) + 4 * 3 * metrics.height();
}

} // namespace

void registerInfoWindow()
{
    middleware().setInfoWindow([] {
        QDialog info(QApplication::activeWindow());
        info.setObjectName(QStringLiteral("PylonetInfo"));
        info.setWindowTitle(QStringLiteral("Pylonet"));
        auto *layout = new QVBoxLayout(&info);
        auto *text = new QLabel(QStringLiteral("Pylonet ") + LoadResString(22) + version(), &info);
        text->setObjectName(QStringLiteral("lblInfo"));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        auto *ok = new QPushButton(LoadResString(1), &info);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        // As wide as its text and its title need, no wider, and never resized to cut either.
        text->setMinimumWidth(
                std::max(text->sizeHint().width(), titleWidth(info, info.windowTitle())
                                                           - 2 * layout->contentsMargins().left()));
        layout->setSizeConstraint(QLayout::SetFixedSize);
        info.exec();
    });
}

} // namespace velumo::MiddlewareInfo
