// The PLC-entry dialog: what it shows of an entry, the device string it writes back, and the
// middleware's new-PLC definition going through it.
#include "platform/ui/PlcEntryDialog.h"

#include "platform/StringTable.h"
#include "platform/middleware/ConfigString.h"
#include "platform/middleware/Middleware.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// The type box has to list these in the same order, because a test below uses a position in this
// list as the box's index.
const QByteArrayList Types = {"ZENTA", "T310K", "RN700", "LQ5H"};

// The device string is made of sections in brackets, each holding KEY:value entries that end in a
// semicolon. PORT packs five values: port name, baud rate, parity, data bits and stop bits.
PlcEntry serialEntry()
{
    return {"K00001", "Line 2",
            "[DEV]DEV:T310K;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;[DRVR]PORT:COM2,19200,Even,7,2;",
            "PLC"};
}

TEST(PlcEntryDialog, ShowsTheEntry)
{
    PlcEntryDialog dialog(serialEntry(), Types);
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Line 2"));
    EXPECT_EQ(dialog.typeBox()->currentText(), QStringLiteral("T310K"));
    EXPECT_EQ(dialog.networkBox()->currentText(), QStringLiteral("TREKOS"));
    EXPECT_EQ(dialog.linkBox()->currentIndex(), PlcEntryDialog::Serial);
    EXPECT_EQ(dialog.serialPortEdit()->text(), QStringLiteral("COM2"));
    EXPECT_EQ(dialog.baudBox()->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(dialog.parityBox()->currentText(), QStringLiteral("Even"));
    EXPECT_EQ(dialog.dataBitsBox()->value(), 7);
    EXPECT_EQ(dialog.stopBitsBox()->value(), 2);

    // HOST in place of PORT makes this a UDP link. Its value is split at the colon into the host
    // field and the port number, and the string may lack a NET section altogether.
    PlcEntryDialog udp({"K1", "Cell", "[DEV]DEV:LQ5H;[DRVR]HOST:127.0.0.1:47301;", "PLC"}, Types);
    EXPECT_EQ(udp.linkBox()->currentIndex(), PlcEntryDialog::Udp);
    EXPECT_EQ(udp.hostEdit()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(udp.udpPortBox()->value(), 47301);
}

// Every network type the links know is offered; one the program does not know is kept as the
// entry names it, and an entry without one gets the first.
TEST(PlcEntryDialog, OffersEveryNetworkTypeAndWritesTheOneChosen)
{
    PlcEntryDialog dialog(serialEntry(), Types);
    QStringList offered;
    for (int i = 0; i < dialog.networkBox()->count(); ++i)
        offered << dialog.networkBox()->itemText(i);
    // The order counts as well as the content, since the first name is what an entry without a
    // network type receives.
    EXPECT_EQ(offered, (QStringList{"TREKOS", "CMAVRIKS", "KELO", "RNTOOL"}));
    const struct
    {
        const char *device;
        const char *chosen; // nullptr: left as shown
        const char *written;
    } cases[] = {
            {"[DEV]DEV:RN700;[NET]NET:TREKOS;TMO:2000;[DRVR]HOST:127.0.0.1:1;", "KELO", "KELO"},
            {"[DEV]DEV:RN700;[NET]NET:kelo;TMO:2000;[DRVR]HOST:127.0.0.1:1;", "RNTOOL", "RNTOOL"},
            {"[DEV]DEV:RN700;[NET]NET:FIELDNET;TMO:2000;[DRVR]HOST:127.0.0.1:1;", nullptr,
             "FIELDNET"},
            {"[DEV]DEV:RN700;[DRVR]HOST:127.0.0.1:1;", nullptr, "TREKOS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        PlcEntryDialog shown({"K1", "Cell", c.device, "PLC"}, Types);
        if (c.chosen)
            shown.networkBox()->setCurrentText(QLatin1String(c.chosen));
        // entry() builds its result from the fields without the dialog being shown or accepted. It
        // comes back empty if a field is unusable, so it is checked before use.
        const auto edited = shown.entry();
        ASSERT_TRUE(edited);
        EXPECT_EQ(ConfigString::entry(edited->device, "NET", "NET"), QByteArray(c.written));
        // Choosing a network type must leave the link's address as it was.
        EXPECT_EQ(ConfigString::entry(edited->device, "DRVR", "HOST"), QByteArray("127.0.0.1:1"));
    }
}

TEST(PlcEntryDialog, WritesTheLinkBackKeepingOtherEntries)
{
    PlcEntryDialog dialog(serialEntry(), Types);
    // The blanks around the name are there to be trimmed off when it is written back.
    dialog.nameEdit()->setText(QStringLiteral(" Line 3 "));
    dialog.typeBox()->setCurrentIndex(Types.indexOf("RN700"));
    dialog.linkBox()->setCurrentIndex(PlcEntryDialog::Udp);
    dialog.hostEdit()->setText(QStringLiteral("127.0.0.1"));
    dialog.udpPortBox()->setValue(47302);
    auto edited = dialog.entry();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->name, QByteArray("Line 3"));
    // The key identifies the entry and has to stay the same although the name, type and link all
    // change.
    EXPECT_EQ(edited->key, QByteArray("K00001"));
    EXPECT_EQ(ConfigString::entry(edited->device, "DEV", "DEV"), QByteArray("RN700"));
    // Nothing here touches the timeout, so it has to be carried over from the original string.
    EXPECT_EQ(ConfigString::entry(edited->device, "NET", "TMO"), QByteArray("2000"));
    // Parsing the written string into an endpoint shows that it is understood as a UDP link,
    // beyond the text being right.
    const auto endpoint = LinkEndpoint::fromDeviceString(edited->device);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->kind, LinkEndpoint::Kind::Udp);
    EXPECT_EQ(endpoint->port, 47302);

    // Back to the serial line: the host entry goes, so the serial settings decide again.
    PlcEntryDialog again(*edited, Types);
    again.linkBox()->setCurrentIndex(PlcEntryDialog::Serial);
    again.serialPortEdit()->setText(QStringLiteral("COM3"));
    again.baudBox()->setCurrentText(QStringLiteral("9600"));
    again.parityBox()->setCurrentText(QStringLiteral("None"));
    again.dataBitsBox()->setValue(8);
    again.stopBitsBox()->setValue(1);
    edited = again.entry();
    ASSERT_TRUE(edited);
    // The entry must be missing altogether; a remaining HOST would make the string describe a UDP
    // link again.
    EXPECT_FALSE(ConfigString::entry(edited->device, "DRVR", "HOST"));
    EXPECT_EQ(ConfigString::entry(edited->device, "DRVR", "PORT"),
              QByteArray("COM3,9600,None,8,1"));
}

// OK with a field that describes no usable link says which and why, keeps the dialog open and
// puts the cursor into that field.
TEST(PlcEntryDialog, UnusableFieldsAreNamedAndKeepTheDialogOpen)
{
    const struct
    {
        const char *name;
        int link;
        const char *address; // the host, or the serial port
        // Id of the expected text: 1833 is about the name, 1834 about the host and 1835 about the
        // serial port.
        int message;
    } cases[] = {{"", PlcEntryDialog::Udp, "127.0.0.1", 1833},
                 {" ", PlcEntryDialog::Serial, "COM1", 1833},
                 {"Cell", PlcEntryDialog::Udp, "127.0.0.l", 1834},
                 {"Cell", PlcEntryDialog::Udp, "not a host", 1834},
                 {"Cell", PlcEntryDialog::Udp, "1.2.3.4;[X]", 1834},
                 {"Cell", PlcEntryDialog::Udp, "", 1834},
                 {"Cell", PlcEntryDialog::Serial, "COMX", 1835},
                 {"Cell", PlcEntryDialog::Serial, "ttyUSB0", 1835},
                 {"Cell", PlcEntryDialog::Serial, "COM1;[X]", 1835}};
    // "127.0.0.l" ends in a letter, not in the digit 1. The rows with ";[X]" hold the characters
    // that end an entry and open a section, so written as they are they would change the structure
    // of the device string.
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.name << "\" \"" << c.address << '"');
        // Answers the message that accept() raises, and records its text for the comparison below.
        velumo::testing::ScriptedPrompts user;
        user.answer(MsgAnswer::Ok);
        // Starts from a usable entry, so that the field changed by the row is the only thing
        // wrong.
        PlcEntryDialog dialog({"K1", "x", "[DEV]DEV:LQ5H;[DRVR]HOST:127.0.0.1:1;", "PLC"}, Types);
        dialog.nameEdit()->setText(QString::fromLatin1(c.name));
        dialog.linkBox()->setCurrentIndex(c.link);
        QLineEdit *field
                = c.link == PlcEntryDialog::Udp ? dialog.hostEdit() : dialog.serialPortEdit();
        field->setText(QString::fromLatin1(c.address));
        // In the name rows the address is valid and is still filled in above; only then does the
        // pointer move to the name field, where the cursor is expected.
        if (c.message == 1833)
            field = dialog.nameEdit();
        // entry() fails without a message of its own: exactly one is expected below, and that one
        // belongs to accept().
        EXPECT_FALSE(dialog.entry());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.accept();
        // The name's text is used as it is, while the other two take the rejected address in place
        // of their %1.
        const QString said = c.message == 1833
                                     ? LoadResString(c.message)
                                     : LoadResString(c.message).arg(QString::fromLatin1(c.address));
        EXPECT_EQ(user.messages(), QStringList{said});
        EXPECT_TRUE(dialog.isVisible());
        // Rejected is also the value a QDialog starts with, so together with the visibility check
        // this shows that accept() did not finish the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.focusWidget(), field);
    }
}

TEST(PlcEntryDialog, DefinesTheMiddlewaresNewPlc)
{
    QTemporaryDir folder;
    Middleware middleware;
    installPlcEntryDialog(middleware);
    ASSERT_GE(middleware.RLXInitialize(), 0);
    // The names are separated by commas and become the choices of the type box, which is why RN700
    // can be picked below.
    QByteArray types = "ZENTA,RN700";
    middleware.RLXRegisterDeviceTypes(types);
    qint32 project = 0;
    ASSERT_GE(middleware.RLXOpenProject(0, 0, QFile::encodeName(folder.filePath("p.rlx")), 5,
                                        project),
              0);
    // RLXAddPLC() blocks while its modal dialog is open, so the input is queued beforehand. The
    // timer fires inside the dialog's own event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<PlcEntryDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->nameEdit()->setText(QStringLiteral("Press 4"));
        dialog->typeBox()->setCurrentText(QStringLiteral("RN700"));
        dialog->udpPortBox()->setValue(47310);
        dialog->accept();
    });
    // The call writes its results into these buffers, which stay padded with NULs; hence
    // cutAtNul() before each comparison.
    QByteArray name(33, '\0'), device(4096, '\0'), comment = padNul("PLC", 255), key(7, '\0');
    ASSERT_GE(middleware.RLXAddPLC(project, name, device, comment, key), 0);
    EXPECT_EQ(ConfigString::cutAtNul(name), QByteArray("Press 4"));
    EXPECT_EQ(ConfigString::entry(ConfigString::cutAtNul(device), "DEV", "DEV"),
              QByteArray("RN700"));
    EXPECT_EQ(ConfigString::entry(ConfigString::cutAtNul(device), "DRVR", "HOST"),
              QByteArray("127.0.0.1:47310"));

    // Closing the dialog without accepting it cancels the definition, and the call reports that
    // with a negative value.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QByteArray name2(33, '\0'), device2(4096, '\0'), key2(7, '\0');
    EXPECT_LT(middleware.RLXAddPLC(project, name2, device2, comment, key2), 0)
            << "a cancelled definition adds nothing";
}

} // namespace

namespace {

// The parity list in the user's language, while the port entry keeps the English word that the
// link and earlier projects read.
TEST(PlcEntryDialog, ListsTheParitiesInTheUsersLanguageAndStoresTheEnglishWord)
{
    const struct
    {
        // Selects the language: 0 is English, and each further language lies 2000 higher.
        int offset;
        QStringList shown;
    } languages[] = {
            {0, {"None", "Even", "Odd", "Mark", "Space"}},
            {2000, {"Aucune", "Paire", "Impaire", "Marque", "Espace"}},
            {4000, {"Keine", "Gerade", "Ungerade", "Markierung", "Leerzeichen"}},
            {6000, {"Ninguna", "Par", "Impar", "Marca", "Espacio"}},
            {8000, {"Nessuna", "Pari", "Dispari", "Mark", "Spazio"}},
    };
    // In the same order as the shown lists, so one index selects both the translated text and the
    // word to be stored.
    const QByteArray stored[] = {"None", "Even", "Odd", "Mark", "Space"};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.offset);
        // Set before the dialog is built, so that its list is filled in this language.
        setLanguageOffset(language.offset);
        PlcEntryDialog dialog(serialEntry(), Types);
        QStringList shown;
        for (int i = 0; i < dialog.parityBox()->count(); ++i)
            shown << dialog.parityBox()->itemText(i);
        EXPECT_EQ(shown, language.shown);
        EXPECT_EQ(dialog.parityBox()->currentIndex(), 1) << "the entry's Even is chosen";
        for (int i = 0; i < dialog.parityBox()->count(); ++i) {
            dialog.parityBox()->setCurrentIndex(i);
            const auto edited = dialog.entry();
            ASSERT_TRUE(edited);
            // With offset 4000 and index 2, for example, the box shows "Ungerade" but the entry
            // reads "COM2,19200,Odd,7,2".
            EXPECT_EQ(ConfigString::entry(edited->device, "DRVR", "PORT"),
                      QByteArray("COM2,19200,") + stored[i] + ",7,2");
        }
    }
    // The offset applies to the whole program, so it goes back to English for the tests that run
    // afterwards.
    setLanguageOffset(0);
}

} // namespace
