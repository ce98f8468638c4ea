/*
 * Checks the texts the bridge reports and what the library does as a loadable component. Texts are
 * tested both through the object, where SetLanguage picks the module they come from, and by direct
 * calls to the formatter and the mapping of suite codes. A failed start-up is used to see that
 * error information follows the chosen language. The remaining tests cover interface queries,
 * whether the library may be unloaded, and the class entries in the registry.
 */
#include "BridgeFixture.h"

#include "platform/Registry.h"
#include "platform/SettingsStore.h"
#include "suitebridge/BridgeMessages.h"

#include <QDir>
#include <QFileInfo>

using namespace hlv;

namespace {

TEST_F(BridgeTest, MessagesAreFormattedWithTheirStringArguments)
{
    QString text;
    EXPECT_EQ(object->VGetFormattedString(HLV_COMPLETE_IMPORT, Variant::null(), &text), S_OK);
    EXPECT_EQ(text, QStringLiteral("In order to complete the import process, and update the "
                                   "master file for the device within Halvon, you must save the "
                                   "tool file.  Do you want to save the tool file now?"));
    // A null Variant means no arguments and is accepted; a default-constructed one is refused even
    // though this text has no placeholder.
    EXPECT_EQ(object->VGetFormattedString(HLV_COMPLETE_IMPORT, Variant{}, &text), E_INVALIDARG);
    EXPECT_EQ(object->VGetFormattedString(HLV_MISSING_DEVICE, Variant::strings({"MC"}), &text),
              S_OK);
    EXPECT_EQ(text, QStringLiteral("The tool file chosen does not contain a MC device"));
    // The same string with 2 as second argument is accepted but not used, so the placeholder stays
    // in the text.
    EXPECT_EQ(object->VGetFormattedString(HLV_MISSING_DEVICE, Variant::strings({"MC"}, 2), &text),
              S_OK);
    EXPECT_EQ(text, QStringLiteral("The tool file chosen does not contain a %s device"));
    // A refused call must leave the caller's string untouched. Null arguments are refused for this
    // message, while the language test passes them for HLV_FILE_OPEN and succeeds.
    text = QStringLiteral("kept");
    EXPECT_EQ(object->GetFormattedString(HLV_CONNECT_FAILED, nullptr, &text), E_INVALIDARG);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(object->GetFormattedString(HLV_FILE_OPEN, nullptr, nullptr), E_POINTER);
}

// Format texts may come from a module file: more "%s" than arguments, other conversions and
// long arguments must not reach a printf-style formatter.
TEST(BridgeFormat, OnlyPercentSIsReplacedAndTheResultIsCut)
{
    // A placeholder without an argument becomes an empty string.
    EXPECT_EQ(formatMessage(QStringLiteral("%s and %s"), {QStringLiteral("a")}),
              QStringLiteral("a and "));
    EXPECT_EQ(formatMessage(QStringLiteral("%d %n %08X %s%%"), {QStringLiteral("x")}),
              QStringLiteral("%d %n %08X x%%"));
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QString::number(i % 10);
    // Sixteen arguments are the limit: of 20 placeholders the first 16 get their digit and the
    // last four become empty, although 20 arguments were given.
    EXPECT_EQ(formatMessage(QStringLiteral("%s").repeated(20), many),
              QStringLiteral("0123456789012345"));
    EXPECT_EQ(formatMessage(QStringLiteral("%s"), {QString(2000, u'x')}).size(), 999);
}

TEST(BridgeReport, SuiteCodesMapToTheirMessages)
{
    const MessageSource english;
    // A code ends in one of three ways: its own text, a fallback for its group that ends in the
    // code as eight hex digits, or no description. Neighbouring codes pin down the borders, for
    // example C0040841 still in the search service group and C0040842 in none.
    const std::pair<HResult, const char *> cases[] = {
            {0xC0040809, "Halvon error: Opened error"},
            {0xC0040810, "QUIRN: Unexpected file management error: C0040810"},
            {0xC0040001, "QUIRN: Unexpected Quirn Error: C0040001"},
            {0xC0040002, "Quirn Error: Datasource name is invalid"},
            {0xC0040007, "Quirn Error: Invalid file"},
            {0xC0040019, "Quirn Error: Device has children"},
            {0xC004001A, "QUIRN: Unexpected Quirn Error: C004001A"},
            {0xC0040080, "Quirn Error: Internal error - invalid key"},
            {0xC0040863, "Halvon error: Access denied"},
            {0xC0040866, "QUIRN: Unexpected project manager error: C0040866"},
            {0xC0040841, "QUIRN: Unexpected search service error: C0040841"},
            {0xC0040842, nullptr},
            {0xC00402AB, "QUIRN: Unexpected compare/merge lib error: C00402AB"},
            {0x80004005, nullptr},
            {S_OK, nullptr},
    };
    for (const auto &[code, text] : cases) {
        SCOPED_TRACE(code);
        const auto description = describeSuiteError(english, code);
        ASSERT_EQ(description.has_value(), text != nullptr);
        if (text) {
            EXPECT_EQ(*description, QString::fromLatin1(text));
        }
    }
}

TEST_F(BridgeTest, TheLanguageComesFromModulesBesideTheLibrary)
{
    QString text;
    EXPECT_EQ(object->SetLanguage(0x0413), E_FAIL) << "no Dutch module";
    EXPECT_EQ(object->SetLanguage(0x0411), E_FAIL) << "no Japanese module is shipped";
    // Two refused languages in a row leave the English texts in use.
    EXPECT_EQ(object->GetFormattedString(HLV_FILE_OPEN, nullptr, &text), S_OK);
    EXPECT_EQ(text, QStringLiteral("The file is already open"));

    EXPECT_EQ(object->SetLanguage(0x0407), S_OK);
    EXPECT_EQ(object->GetFormattedString(HLV_FILE_OPEN, nullptr, &text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Die Datei ist bereits geöffnet"));
    EXPECT_EQ(object->VGetFormattedString(HLV_MISSING_DEVICE, Variant::strings({"MC"}), &text),
              S_OK);
    EXPECT_EQ(text, QStringLiteral("Die gewählte Tool-Datei enthält kein Gerät MC"));
    // The missing file is there to provoke an error whose description must come from the German
    // module as well.
    EXPECT_EQ(startup(scratch.filePath("missing.cfg")), SuiteInvalidFile);
    EXPECT_EQ(library().takeErrorInfo()->description, QStringLiteral("Quirn-Fehler: Ungültige Datei"));

    EXPECT_EQ(object->SetLanguage(7), S_OK) << "the bare primary language";
    EXPECT_EQ(object->SetLanguage(0x0409), S_OK);
    EXPECT_EQ(object->GetFormattedString(HLV_FILE_OPEN, nullptr, &text), S_OK);
    EXPECT_EQ(text, QStringLiteral("The file is already open"));
}

// A module planted in the current folder is never read: only the library's own folder counts.
TEST_F(BridgeTest, AModuleOutsideTheLibraryFolderIsNotLoaded)
{
    QFile planted(scratch.filePath("HLVClientConnection_JP.msg"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("142\tplanted\n");
    planted.close();
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back below; the check in
    // between is an EXPECT, which lets the test run on to that line even when it fails.
    QDir::setCurrent(scratch.path());
    EXPECT_EQ(object->SetLanguage(0x0411), E_FAIL);
    QDir::setCurrent(before);
}

TEST_F(BridgeTest, ObjectsAnswerTheirInterfacesAndCountThemselves)
{
    // The fixture's own object keeps the library in use until it is reset at the end.
    EXPECT_FALSE(library().canUnloadNow());
    void *other = nullptr;
    ASSERT_EQ(object->QueryInterface(QLatin1String(IID_ISupportErrorInfo), &other), S_OK);
    auto *errors = static_cast<ISupportErrorInfo *>(other);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(QLatin1String(IID_IHLVClientObject)), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(QLatin1String(IID_IUnknown)), S_FALSE);
    // QueryInterface handed out a counted reference; kept, it would make the final canUnloadNow
    // fail.
    errors->Release();
    // The variable still holds the old pointer here, so the null check below proves that a refused
    // query clears it.
    EXPECT_NE(object->QueryInterface(QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
                                     &other),
              S_OK);
    EXPECT_EQ(other, nullptr);
    object.reset();
    EXPECT_TRUE(library().canUnloadNow());
}

TEST_F(BridgeTest, RegistrationWritesAndRemovesTheClassEntries)
{
    namespace store = velumo::SettingsStore;
    const QString classKey = QStringLiteral("CLSID\\") + QLatin1String(ClassId);
    ASSERT_EQ(library().registerServer(), S_OK);
    const auto server = store::read(Registry::HKClassesRoot, classKey + "\\InprocServer32", {});
    ASSERT_TRUE(server);
    // Stored strings end in a zero byte, which has to go before the comparison.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(server->data.chopped(1))).fileName(),
              velumo::SuiteBridgeLibrary::fileName());
    const auto curVer = store::read(Registry::HKClassesRoot,
                                    QLatin1String(VersionIndependentProgId) + "\\CurVer", {});
    ASSERT_TRUE(curVer);
    EXPECT_EQ(curVer->data.chopped(1), QByteArray(ProgId));

    ASSERT_EQ(library().unregisterServer(), S_OK);
    EXPECT_FALSE(store::keyExists(Registry::HKClassesRoot, classKey));
    EXPECT_FALSE(store::keyExists(Registry::HKClassesRoot, QLatin1String(ProgId)));
    EXPECT_EQ(library().unregisterServer(), S_OK) << "removing what is gone is no failure";
}

} // namespace
