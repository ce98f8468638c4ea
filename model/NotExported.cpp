/*
 * Builds the list of documents an export left unwritten and shows it in one message box. Titles
 * are collected per unit, prefixed with the unit's node name, and passed on as plain text, so the
 * message needs no access to the units.
 */
#include "model/NotExported.h"

#include "model/MCClass.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

namespace velumo::NotExported {

namespace {

// A message box stays within the screen: a long list shows its first names and a count.
constexpr qsizetype kShownNames = 15;

} // namespace

QStringList documentsOf(const MCClass &unit)
{
    // ExportMC drops as many leading titles as it has finished steps, so order and count here must
    // match its steps: parameters, positions, programs.
    QStringList titles;
    if (const auto &set = unit.obMCParameter())
        titles << set->Title();
    if (const auto &table = unit.obMCPositionData())
        titles << table->sTitle();
    for (const auto &program : unit.colMCPrograms)
        titles << program->sTitle();
    return under(unit.MCNodeName, titles);
}

QStringList under(const QString &owner, const QStringList &names)
{
    QStringList named;
    for (const QString &name : names)
        named << (owner.isEmpty() ? name : owner + QStringLiteral(" - ") + name);
    return named;
}

void tell(const QStringList &documents)
{
    if (documents.isEmpty())
        return;
    QString text = LoadResString(1815);
    for (const QString &name : documents.mid(0, kShownNames))
        text += QStringLiteral("\r\n") + name;
    // With 18 names, 15 are listed and this line reports the other 3.
    if (documents.size() > kShownNames)
        text += QStringLiteral("\r\n") + LoadResString(1816).arg(documents.size() - kShownNames);
    msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace velumo::NotExported
