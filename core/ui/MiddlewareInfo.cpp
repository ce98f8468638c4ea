#include "core/ui/MiddlewareInfo.h"

#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velumo::MiddlewareInfo {

QString versionText()
{
    QByteArray block(4, '\0');
    if (middleware().RLXVersion(block) != 0 || block.size() < 4)
        return QStringLiteral(" ");
    return QStringLiteral("%1.%2").arg(quint8(block[2])).arg(quint8(block[0]));
}

int showInfo(int value)
{
    Middleware &m = middleware();
    if (!m.isInitialized() && m.RLXInitialize() < 0) {
        QApplication::restoreOverrideCursor();
        msgBox(LoadResString(585), MsgButtons::Ok, MsgIcon::Critical);
        return -1;
    }
    return m.RLXShowInfo(value);
}

void registerInfoWindow()
{
    middleware().setInfoWindow([] {
        QDialog info(QApplication::activeWindow());
        info.setObjectName(QStringLiteral("PylonetInfo"));
        info.setWindowTitle(QStringLiteral("Pylonet"));
        auto *layout = new QVBoxLayout(&info);
        auto *text
                = new QLabel(QStringLiteral("Pylonet ") + LoadResString(22) + versionText(), &info);
        text->setObjectName(QStringLiteral("lblInfo"));
        layout->addWidget(text);
        auto *ok = new QPushButton(LoadResString(1), &info);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
        layout->addWidget(ok);
        info.exec();
    });
}

} // namespace velumo::MiddlewareInfo
