#pragma once

#include "platform/middleware/CommsProjectFile.h"

#include <QByteArrayList>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

namespace velumo {

class Middleware;

// The middleware's dialog to define a new PLC or change one: its name, its device type from the
// registered list, its network type, and how it is reached (UDP to a host and port, or a serial
// line with its settings). It edits the entry's name and device configuration string; other
// entries of the string keep their form. OK with a field that cannot be used says which and why.
class PlcEntryDialog : public QDialog
{
    Q_OBJECT
public:
    enum Link { Udp = 0, Serial = 1 };

    PlcEntryDialog(const PlcEntry &entry, const QByteArrayList &deviceTypes,
                   QWidget *parent = nullptr);

    // The entry as the dialog's fields describe it; nothing when a field cannot be used.
    std::optional<PlcEntry> entry() const;
    // The names the project's other PLCs have: OK with one of them says it is taken.
    void setNamesInUse(const QByteArrayList &names) { m_namesInUse = names; }

    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *typeBox() const { return m_type; }
    QComboBox *networkBox() const { return m_network; }
    QComboBox *linkBox() const { return m_link; }
    QLineEdit *hostEdit() const { return m_host; }
    QSpinBox *udpPortBox() const { return m_udpPort; }
    QLineEdit *serialPortEdit() const { return m_serialPort; }
    QComboBox *baudBox() const { return m_baud; }
    QSpinBox *dataBitsBox() const { return m_dataBits; }
    QComboBox *parityBox() const { return m_parity; }
    QSpinBox *stopBitsBox() const { return m_stopBits; }

    void accept() override;

private:
    void load();
    // What keeps the fields from describing a usable entry, and the field to correct; an empty
    // text when they describe one.
    struct Problem
    {
        QString text;
        QWidget *field = nullptr;
    };
    Problem problem() const;

    PlcEntry m_entry;
    QByteArrayList m_namesInUse;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_network = nullptr;
    QComboBox *m_link = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_udpPort = nullptr;
    QLineEdit *m_serialPort = nullptr;
    QComboBox *m_baud = nullptr;
    QSpinBox *m_dataBits = nullptr;
    QComboBox *m_parity = nullptr;
    QSpinBox *m_stopBits = nullptr;
};

// Registers the dialog as the middleware's PLC-entry editor (the windowed program does it at
// start-up).
void installPlcEntryDialog(Middleware &middleware);

} // namespace velumo
