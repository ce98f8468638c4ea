#pragma once

#include <QByteArray>
#include <QString>

namespace velumo {

// The current PLC's row of the project's per-PLC communications table, as the unit link helpers
// use it: the open connection handle as decimal text (column 2, empty while none is open) and
// the PLC's name in the communications project (column 4). The project document registers its
// table; until then (and in tests) a plain row held here answers.
class PlcLinkRow
{
public:
    virtual ~PlcLinkRow() = default;
    virtual QString handleText() const { return m_handle; }
    virtual void setHandleText(const QString &text) { m_handle = text; }
    virtual QByteArray entryName() const { return m_name; }
    virtual void setEntryName(const QByteArray &name) { m_name = name; }

private:
    QString m_handle;
    QByteArray m_name;
};

PlcLinkRow &plcLinkRow();
// Installs the project's row access (null: back to the plain row).
void setPlcLinkRow(PlcLinkRow *row);

} // namespace velumo
