#include "core/ui/MiddlewareInfo.h"

#include "comms/CommsProject.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"

#include <QApplication>
#include <QDialog>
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
        layout->addWidget(text);
        auto *ok = new QPushButton(LoadResString(1), &info);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
        layout->addWidget(ok);
        info.exec();
    });
}

} // namespace velumo::MiddlewareInfo
