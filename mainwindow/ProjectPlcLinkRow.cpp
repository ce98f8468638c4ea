/*
 * Redirects the link row's handle and entry name to the current PLC's row in the open project's
 * table. Each accessor asks currentRow() first and falls back to the base class when that gives 0.
 * One shared object is installed and removed by the two functions at the end.
 */
#include "mainwindow/ProjectPlcLinkRow.h"

#include "comms/PlcLinkRow.h"
#include "model/clsPLC.h"
#include "project/TreeClass.h"

namespace velumo {

namespace {

constexpr int HandleColumn = 2;
constexpr int NameColumn = 4;

class ProjectPlcLinkRow final : public PlcLinkRow
{
public:
    QString handleText() const override
    {
        const int row = currentRow();
        // A row above 0 also proves that a project is open, so currentProject() needs no test of
        // its own here.
        return row > 0 ? currentProject()->PLCCorvane.cell(row, HandleColumn)
                       : PlcLinkRow::handleText();
    }
    void setHandleText(const QString &text) override
    {
        const int row = currentRow();
        if (row > 0)
            currentProject()->UpdateCorvaneArray(HandleColumn, row, text);
        else
            PlcLinkRow::setHandleText(text);
    }
    QByteArray entryName() const override
    {
        const int row = currentRow();
        return row > 0 ? currentProject()->PLCCorvane.cell(row, NameColumn).toLatin1()
                       : PlcLinkRow::entryName();
    }
    void setEntryName(const QByteArray &name) override
    {
        const int row = currentRow();
        if (row > 0)
            currentProject()->UpdateCorvaneArray(NameColumn, row, QString::fromLatin1(name));
        else
            PlcLinkRow::setEntryName(name);
    }

private:
    // The current PLC's row, 0 when there is no open project or no current PLC.
    static int currentRow()
    {
        const std::shared_ptr<clsPLC> plc = obCurrentPLC();
        return currentProject() && plc ? plc->PLCid : 0;
    }
};

ProjectPlcLinkRow &projectRow()
{
    // The object lives until the program ends, so the pointer handed to setPlcLinkRow() stays
    // valid.
    static ProjectPlcLinkRow row;
    return row;
}

} // namespace

void installProjectPlcLinkRow()
{
    setPlcLinkRow(&projectRow());
}

void removeProjectPlcLinkRow()
{
    // Only this row is taken out; if another has been installed since, it stays.
    if (&plcLinkRow() == &projectRow())
        setPlcLinkRow(nullptr);
}

} // namespace velumo
