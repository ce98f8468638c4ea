/*
 * Lets the user edit one PLC entry in a modal dialog: its name, device type, network type, and UDP
 * or serial link. The constructor builds the widgets and load() fills them from the entry's device
 * string; entry() goes the other way, writing the fields into a copy of that string, so the entry
 * the dialog was given stays as it was. accept() closes the dialog only when problem() finds no
 * field to correct and entry() can build a result. installPlcEntryDialog() registers all this with
 * the middleware, where the caller's entry is overwritten only after the dialog was accepted.
 */
#include "platform/ui/PlcEntryDialog.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"

#include "platform/ParityWords.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/LinkTransport.h"
#include "platform/middleware/Middleware.h"
#include "platform/middleware/NetworkTypes.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velumo {

namespace {

// The texts of the dialog's labels and buttons.
enum TextId {
    OkText = 1,
    CancelText = 2,
    TypeText = 229,
    NameText = 431,
    PortText = 433,
    BaudText = 434,
    DataBitsText = 435,
    ParityText = 436,
    StopBitsText = 437,
    ProtocolText = 438,
    SettingsText = 453,
    NetworkTypeText = 1831,
    // The strings of NoHostText, NoSerialPortText and NameInUseText go through arg(), so a %1 in
    // them is replaced by what the user typed.
    HostText = 1832,
    NoNameText = 1833,
    NoHostText = 1834,
    NoSerialPortText = 1835,
    NameInUseText = 1741
};

// Strips the mnemonic marks and one trailing colon from a string, so "&Port:" becomes "Port".
QString plain(int id)
{
    QString text = LoadResString(id);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// Shows a numbered serial device under its COM name, counting from one where the device counts
// from zero: "/dev/ttyS0" reads "COM1". Anything else, such as "/dev/ttyUSB0" or a prefix followed
// by no number, is shown as it stands.
QString serialPortText(const LinkEndpoint &endpoint)
{
    static const QString prefix = QStringLiteral("/dev/ttyS");
    if (endpoint.device.startsWith(prefix)) {
        bool ok = false;
        const int number = endpoint.device.mid(prefix.size()).toInt(&ok);
        if (ok)
            return QStringLiteral("COM%1").arg(number + 1);
    }
    return endpoint.device;
}

// The range has to be set before a value: a QSpinBox starts with 0 to 99 and would clamp a higher
// port to 99. The box has no parent until the layout it is put in gives it one.
QSpinBox *spinBox(int low, int high)
{
    auto *box = new QSpinBox;
    box->setRange(low, high);
    return box;
}

} // namespace

PlcEntryDialog::PlcEntryDialog(const PlcEntry &entry, const QByteArrayList &deviceTypes,
                               QWidget *parent)
    : QDialog(parent)
    , m_entry(entry)
{
    setProperty(HelpContextIdProperty, HelpTopics::PlcConnection);
    setWindowTitle(plain(SettingsText));
    m_name = new QLineEdit;
    // Applies to setText() too, so load() shows at most 32 characters of a longer name.
    m_name->setMaxLength(32);
    m_type = new QComboBox;
    for (const QByteArray &type : deviceTypes)
        m_type->addItem(QString::fromLatin1(type));
    m_network = new QComboBox;
    for (const QByteArray &network : networkTypes())
        m_network->addItem(QString::fromLatin1(network));
    // The order of these items is also the order of the pages in m_pages, and must agree with the
    // Udp and Serial indexes that load() and entry() use.
    m_link = new QComboBox;
    m_link->addItem(QStringLiteral("UDP"));
    m_link->addItem(QStringLiteral("COM"));

    auto *udp = new QWidget;
    auto *udpForm = new QFormLayout(udp);
    m_host = new QLineEdit;
    m_udpPort = spinBox(1, 65535);
    udpForm->addRow(plain(HostText), m_host);
    udpForm->addRow(plain(PortText), m_udpPort);

    auto *serial = new QWidget;
    auto *serialForm = new QFormLayout(serial);
    m_serialPort = new QLineEdit;
    m_baud = new QComboBox;
    for (int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        m_baud->addItem(QString::number(baud));
    m_dataBits = spinBox(5, 8);
    m_parity = new QComboBox;
    // The user reads the parities in his language; the port entry keeps the English word.
    for (const char letter : ParityWords::kLetters)
        m_parity->addItem(ParityWords::word(letter), QChar::fromLatin1(letter));
    m_stopBits = spinBox(1, 2);
    serialForm->addRow(plain(PortText), m_serialPort);
    serialForm->addRow(plain(BaudText), m_baud);
    serialForm->addRow(plain(DataBitsText), m_dataBits);
    serialForm->addRow(plain(ParityText), m_parity);
    serialForm->addRow(plain(StopBitsText), m_stopBits);

    m_pages = new QStackedWidget;
    m_pages->addWidget(udp);
    m_pages->addWidget(serial);
    connect(m_link, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto *form = new QFormLayout;
    form->addRow(plain(NameText), m_name);
    form->addRow(plain(TypeText), m_type);
    form->addRow(plain(NetworkTypeText), m_network);
    form->addRow(plain(ProtocolText), m_link);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(LoadResString(OkText));
    buttons->button(QDialogButtonBox::Cancel)->setText(LoadResString(CancelText));
    connect(buttons, &QDialogButtonBox::accepted, this, &PlcEntryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PlcEntryDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    // Comes last, since it writes to every field built above.
    load();
}

void PlcEntryDialog::load()
{
    m_name->setText(QString::fromLatin1(m_entry.name));
    const auto type = ConfigString::entry(m_entry.device, "DEV", "DEV");
    const int typeIndex = type ? m_type->findText(QString::fromLatin1(*type)) : -1;
    // Without a match the combo keeps its first item; passing on -1 would clear the selection, and
    // entry() gives no result without a type.
    if (typeIndex >= 0)
        m_type->setCurrentIndex(typeIndex);
    // A network type this program does not know is offered as it stands, so it is kept.
    const QString network = QString::fromLatin1(
            ConfigString::entry(m_entry.device, "NET", "NET").value_or(networkTypes().first()));
    // MatchFixedString ignores case, so a network type spelled in another case selects the listed
    // item instead of adding a second one.
    if (m_network->findText(network, Qt::MatchFixedString) < 0)
        m_network->addItem(network);
    m_network->setCurrentIndex(m_network->findText(network, Qt::MatchFixedString));
    const LinkEndpoint endpoint
            = LinkEndpoint::fromDeviceString(m_entry.device).value_or(LinkEndpoint{});
    m_host->setText(endpoint.host.toString());
    m_udpPort->setValue(endpoint.port);
    m_serialPort->setText(serialPortText(endpoint));
    const int baudIndex = m_baud->findText(QString::number(endpoint.baud));
    // A rate outside the list is shown as 9600.
    m_baud->setCurrentIndex(baudIndex >= 0 ? baudIndex : m_baud->findText(QStringLiteral("9600")));
    m_dataBits->setValue(endpoint.dataBits);
    // The search is by the letter stored as item data, not by the translated word. An unknown
    // letter gives -1, which the next line turns into the first parity.
    const int parityIndex = m_parity->findData(QChar::fromLatin1(endpoint.parity));
    m_parity->setCurrentIndex(std::max(parityIndex, 0));
    m_stopBits->setValue(endpoint.stopBits);
    const bool serial = endpoint.kind == LinkEndpoint::Kind::Serial;
    m_link->setCurrentIndex(serial ? Serial : Udp);
    m_pages->setCurrentIndex(serial ? Serial : Udp);
}

// Builds the edited entry, or nothing when a field cannot be used. It starts from the original
// entry and its device string, so the parts the dialog does not show are carried over.
std::optional<PlcEntry> PlcEntryDialog::entry() const
{
    PlcEntry edited = m_entry;
    edited.name = m_name->text().trimmed().toLatin1();
    if (edited.name.isEmpty() || m_type->currentIndex() < 0)
        return std::nullopt;
    QByteArray device = m_entry.device;
    if (!ConfigString::setEntry(device, "DEV", "DEV", m_type->currentText().toLatin1())
        || !ConfigString::setEntry(device, "NET", "NET", m_network->currentText().toLatin1()))
        return std::nullopt;
    // Taken out for both links: a serial entry must not keep the host of an earlier UDP link, and
    // the UDP branch writes it anew.
    ConfigString::removeEntry(device, "DRVR", "HOST");
    if (m_link->currentIndex() == Udp) {
        const QString hostAndPort
                = m_host->text().trimmed() + QLatin1Char(':') + QString::number(m_udpPort->value());
        if (!LinkEndpoint::udp(hostAndPort)
            || !ConfigString::setEntry(device, "DRVR", "HOST", hostAndPort.toLatin1()))
            return std::nullopt;
    } else {
        // The fields are joined in the order port, baud, parity word, data bits, stop bits:
        // "COM1,9600,", then the parity word, then ",8,1".
        const QByteArray port = m_serialPort->text().trimmed().toLatin1() + ','
                                + m_baud->currentText().toLatin1() + ','
                                + ParityWords::portWord(m_parity->currentData().toChar().toLatin1())
                                + ',' + QByteArray::number(m_dataBits->value()) + ','
                                + QByteArray::number(m_stopBits->value());
        if (!ConfigString::setEntry(device, "DRVR", "PORT", port))
            return std::nullopt;
    }
    // The finished string must parse the same way load() will read it next time.
    if (!LinkEndpoint::fromDeviceString(device))
        return std::nullopt;
    edited.device = device;
    return edited;
}

// Answers the first field to correct, with the message for it; an empty text means there is none.
// The name is checked before the link, and only the fields of the chosen link are looked at.
PlcEntryDialog::Problem PlcEntryDialog::problem() const
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return {LoadResString(NoNameText), m_name};
    // Compared in Latin-1, the form in which entry() stores the name.
    if (m_namesInUse.contains(name.toLatin1()))
        return {LoadResString(NameInUseText).arg(name), m_name};
    if (m_link->currentIndex() == Udp) {
        const QString host = m_host->text().trimmed();
        // The host goes into the device string as it stands: no entry separator may hide in it.
        if (host.contains(QLatin1Char(';')) || !LinkEndpoint::udp(host))
            return {LoadResString(NoHostText).arg(host), m_host};
        return {};
    }
    // The port is tried alone in an empty device string, so a failure here comes from the port
    // field. A comma is refused because it separates the fields of PORT: "COM1,300" would push 300
    // into the baud rate's place.
    QByteArray device;
    const QString port = m_serialPort->text().trimmed();
    if (port.contains(QLatin1Char(';')) || port.contains(QLatin1Char(','))
        || !ConfigString::setEntry(device, "DRVR", "PORT", port.toLatin1())
        || !LinkEndpoint::fromDeviceString(device))
        return {LoadResString(NoSerialPortText).arg(port), m_serialPort};
    return {};
}

void PlcEntryDialog::accept()
{
    // Fields that describe no usable link keep the dialog open, and the user is told why.
    if (const Problem wrong = problem(); !wrong.text.isEmpty()) {
        msgBox(wrong.text, MsgButtons::Ok, MsgIcon::Exclamation);
        wrong.field->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(wrong.field))
            edit->selectAll();
        return;
    }
    // Only an empty list of device types is left: there is no type to choose.
    if (!entry()) {
        QApplication::beep();
        return;
    }
    QDialog::accept();
}

void installPlcEntryDialog(Middleware &middleware)
{
    middleware.setEntryEditor([](PlcEntry &entry, bool isNew, const QByteArrayList &deviceTypes,
                                 const QByteArrayList &namesInUse) {
        Q_UNUSED(isNew)
        PlcEntryDialog dialog(entry, deviceTypes, QApplication::activeWindow());
        // Must precede exec(), as problem() checks the name against this list when the user
        // presses OK.
        dialog.setNamesInUse(namesInUse);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The result can be dereferenced because accept() closes the dialog only after entry()
        // gave a value, and the fields have not changed since.
        entry = *dialog.entry();
        return true;
    });
}

} // namespace velumo
