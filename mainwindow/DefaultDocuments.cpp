/*
 * Builds the starting parameter set and position table of an MC unit. Each is made and filled
 * while this code is its sole owner, then moved into a document wrapper that the caller shares.
 * Both get their comment text from the same description routine, which differs only in the string
 * number for the kind of data.
 */
#include "mainwindow/DefaultDocuments.h"

#include "core/ProjectFlags.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "platform/StringTable.h"
#include "positions/clsPosData.h"
#include "scripts/UnitDocumentAdapters.h"

namespace DefaultDocuments {

namespace {

// A tagged value ("PLCt" & title) without its four-character tag.
QString untagged(const QString &tagged)
{
    return tagged.mid(4);
}

} // namespace

QString description(int kindString, const velumo::clsPLC &plc, const velumo::MCClass &unit)
{
    using velumo::LoadResString;
    // String 1251 gets just a space after it, while 1253 gets a colon and a space, so the two
    // captions must be stored differently in each language.
    const QStringList lines{
            LoadResString(kindString).trimmed(),
            Trnx::projectFlags().g_sProjTitle,
            LoadResString(1251).trimmed() + u' ' + untagged(plc.PLCtitle).trimmed(),
            LoadResString(1253).trimmed() + QStringLiteral(": ") + untagged(unit.MCTitle).trimmed(),
    };
    return lines.join(QStringLiteral("\r\n"));
}

std::shared_ptr<velumo::IParameterSet>
parameterSet(const velumo::clsPLC &plc, const velumo::MCClass &unit, const QString &title)
{
    auto set = std::make_unique<clsParameters>();
    set->setMCType(unit.name());
    set->DefaultName(title);
    // A set whose groups could not be built has said so; the unit keeps it all the same.
    set->NewParameters();
    // The model name serves as the file name too; a position table takes its file name from the
    // caller instead.
    set->setFileName(unit.name());
    set->setDescription(description(1957, plc, unit));
    return std::make_shared<ParameterSetDocument>(std::move(set));
}

std::shared_ptr<velumo::IPositionData> positions(const velumo::clsPLC &plc,
                                                 const velumo::MCClass &unit, const QString &title,
                                                 const QString &fileName)
{
    auto table = std::make_unique<velumo::clsPosData>();
    table->DefaultName(title);
    table->sFilename = fileName;
    table->sComment = description(1958, plc, unit);
    return std::make_shared<velumo::PositionDocument>(std::move(table));
}

} // namespace DefaultDocuments
