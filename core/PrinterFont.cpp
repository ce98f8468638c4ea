/*
 * Sets the font name for a printout by trying its sources in turn and stopping at the first that
 * gives a name. SetPrinterFont makes the choice and useFont applies it to the surface.
 */
#include "core/PrinterFont.h"

#include "core/ProgramValues.h"
#include "platform/PrintSurface.h"
#include "platform/Shell.h"

#include <QFontDatabase>

namespace Trnx {

namespace {

void useFont(velumo::PrintSurface &printer, const QString &name)
{
    // Size and bold are read back from the surface and passed on, so only the name changes.
    printer.setFont(name, printer.fontSize(), printer.fontBold());
}

// Listings line their values up in columns, which only a fixed-pitch font keeps.
QString fixedPitchFont(const QStringList &offered)
{
    for (const QString &name : offered) {
        if (QFontDatabase::isFixedPitch(name))
            return name;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

bool SetPrinterFont(velumo::PrintSurface &printer)
{
    if (values().currentUnitLanguage.compare(u"JP", Qt::CaseInsensitive) == 0) {
        const QString label = velumo::shell().projectLabelFontName();
        // An empty caption font name falls through to the ordinary search below.
        if (!label.isEmpty()) {
            useFont(printer, label);
            return true;
        }
    }
    const QStringList offered = printer.fontNames();
    if (offered.isEmpty())
        return true;
    for (const QString &name : offered) {
        if (name.compare(u"Courier New", Qt::CaseInsensitive) == 0) {
            useFont(printer, name);
            return true;
        }
    }
    // Among several fixed-pitch fonts the first in the printer's own order wins.
    useFont(printer, fixedPitchFont(offered));
    return true;
}

} // namespace Trnx
