/*
 * Drives Registry against SettingsStore, which keeps registry-style keys in INI files below a
 * folder that each test points at its own temporary directory. Values go in through SetValue with
 * a type and come back through GetValue as text, with the stored type returned by reference. Some
 * tests write to the store directly, to plant types and byte forms that SetValue would not
 * produce, or open the INI file with QSettings to see what reached the disk. The folder belongs to
 * the store as a whole, not to one Registry object, so it must be set before the first access and
 * reset afterwards.
 */
#include "platform/Registry.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Quelm\\Velumo v2");

// Every test gets its own empty store.
class RegistryTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test writes to a folder other
    // than its own.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SettingsStore::setFolder(m_dir.path());
        m_reg.setRoot(Registry::HKCurrentUser);
        m_reg.setPath(kKey);
    }
    // The folder setting is static and would outlive m_dir, whose directory is deleted with the
    // fixture.
    void TearDown() override { SettingsStore::setFolder(QString()); }

    QString get(const QString &name, qint32 &type) { return m_reg.GetValue(name, type); }
    // For tests that do not look at the type; the local variable only receives it.
    QString get(const QString &name)
    {
        qint32 type = Registry::TypeString;
        return m_reg.GetValue(name, type);
    }

    QTemporaryDir m_dir;
    Registry m_reg;
};

} // namespace

TEST_F(RegistryTest, ValuesReadBackInTheFormTheirTypeGives)
{
    struct Case
    {
        const char *what;
        qint32 type;
        QVariant value;
        QString expected;
    };
    // Numbers read back as &h and upper-case hex digits without leading zeros: 2000 gives &h7D0,
    // and -1 gives its 32-bit two's complement form, &hFFFFFFFF. A stored true becomes the text
    // -1. Rounding goes to the even neighbour, so 2.5 gives 2 where rounding half up would give 3.
    const Case cases[] = {
            {"text", Registry::TypeString, QStringLiteral("Velumo"), QStringLiteral("Velumo")},
            {"number as text", Registry::TypeString, 2000, QStringLiteral("2000")},
            {"true as text", Registry::TypeString, true, QStringLiteral("-1")},
            {"empty text", Registry::TypeString, QString(), QString()},
            {"number", Registry::TypeDWord, 2000, QStringLiteral("&h7D0")},
            {"zero", Registry::TypeDWord, 0, QStringLiteral("&h0")},
            {"minus one", Registry::TypeDWord, -1, QStringLiteral("&hFFFFFFFF")},
            {"text of a number", Registry::TypeDWord, QStringLiteral("255"),
             QStringLiteral("&hFF")},
            {"half to even", Registry::TypeDWord, 2.5, QStringLiteral("&h2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.what);
        EXPECT_EQ(m_reg.SetValue(name, c.type, c.value), 0);
        // Starting from the text type makes the number rows prove that GetValue overwrites it.
        qint32 type = Registry::TypeString;
        EXPECT_EQ(get(name, type), c.expected);
        EXPECT_EQ(type, c.type);
    }
}

TEST_F(RegistryTest, TextsUpTo1024BytesWithTheirEndReadWhole)
{
    const QString fits(1023, u'x'); // 1024 bytes with the closing NUL
    const QString over(1024, u'x');
    m_reg.SetValue(QStringLiteral("fits"), Registry::TypeString, fits);
    m_reg.SetValue(QStringLiteral("over"), Registry::TypeString, over);
    EXPECT_EQ(get(QStringLiteral("fits")), fits);
    // Starting from 0 shows that the type is reported even though the text comes back empty.
    qint32 type = 0;
    EXPECT_EQ(get(QStringLiteral("over"), type), QString());
    EXPECT_EQ(type, Registry::TypeString); // the value was found, only too large
}

TEST_F(RegistryTest, MissingKeysAndValuesReadEmptyAndLeaveTheTypeAlone)
{
    // The first read finds no key at all. Writing "Other" then creates the key, so the second read
    // covers a missing value in a key that exists.
    qint32 type = Registry::TypeString;
    EXPECT_EQ(get(QStringLiteral("Language"), type), QString());
    EXPECT_EQ(type, Registry::TypeString);
    m_reg.SetValue(QStringLiteral("Other"), Registry::TypeDWord, 1);
    EXPECT_EQ(get(QStringLiteral("Language"), type), QString());
    EXPECT_EQ(type, Registry::TypeString);
    // The same path below another root is a different key, so the value just written must not show
    // up there.
    Registry elsewhere;
    elsewhere.setRoot(Registry::HKLocalMachine);
    elsewhere.setPath(kKey);
    EXPECT_EQ(elsewhere.GetValue(QStringLiteral("Other"), type), QString());
}

TEST_F(RegistryTest, OtherStoredTypesReadEmpty)
{
    struct Case
    {
        const char *what;
        StoredValue value;
        QString expected;
    };
    // Lengths are given wherever the bytes hold a NUL, because QByteArray would otherwise stop at
    // the first one. Only type 1 yields its text, with or without the closing NUL.
    const Case cases[] = {
            {"expandable text", {2, QByteArray("%HOME%\0", 7)}, QString()},
            {"binary", {3, QByteArray("\x01\x02", 2)}, QString()},
            {"several texts", {7, QByteArray("a\0b\0\0", 5)}, QString()},
            {"text without its NUL", {1, QByteArray("abc")}, QStringLiteral("abc")},
            {"empty text without NUL", {1, QByteArray()}, QString()},
            {"empty text with NUL", {1, QByteArray("\0", 1)}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.what);
        ASSERT_EQ(SettingsStore::write(Registry::HKCurrentUser, kKey, name, c.value),
                  SettingsStore::Success);
        qint32 type = 0;
        EXPECT_EQ(get(name, type), c.expected);
        // The stored type is reported even where the text reads empty, so a caller can tell an
        // unsupported value from a missing one.
        EXPECT_EQ(quint32(type), c.value.type);
    }
}

TEST_F(RegistryTest, AnUnknownTypeWritesNothingButMakesTheKey)
{
    m_reg.setPath(kKey + QStringLiteral("\\NewWindowMemoryLimits\\Deeper"));
    EXPECT_FALSE(SettingsStore::keyExists(Registry::HKCurrentUser, m_reg.Path()));
    // SetValue does not store type 3, yet it returns 0 and still creates the key with its parents.
    EXPECT_EQ(m_reg.SetValue(QStringLiteral("x"), 3, QStringLiteral("abc")), 0);
    EXPECT_TRUE(SettingsStore::keyExists(Registry::HKCurrentUser, m_reg.Path()));
    EXPECT_TRUE(SettingsStore::keyExists(Registry::HKCurrentUser,
                                         kKey + QStringLiteral("\\NewWindowMemoryLimits")));
    qint32 type = Registry::TypeString;
    EXPECT_EQ(get(QStringLiteral("x"), type), QString());
    // Asks the store itself, since GetValue returns an empty text both for no value and for an
    // empty one.
    EXPECT_FALSE(SettingsStore::read(Registry::HKCurrentUser, m_reg.Path(), QStringLiteral("x")));
}

TEST_F(RegistryTest, WritesMakeMissingKeysWithTheirParents)
{
    m_reg.setPath(kKey + QStringLiteral("\\A\\B"));
    EXPECT_EQ(m_reg.SetValue(QStringLiteral("v"), Registry::TypeString, QStringLiteral("1")), 0);
    EXPECT_TRUE(SettingsStore::keyExists(Registry::HKCurrentUser, kKey + QStringLiteral("\\A")));
    EXPECT_EQ(get(QStringLiteral("v")), QStringLiteral("1"));
}

TEST_F(RegistryTest, KeyPathsAndNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    m_reg.SetValue(QStringLiteral("Language"), Registry::TypeString, QStringLiteral("FR"));
    Registry other;
    other.setRoot(Registry::HKCurrentUser);
    other.setPath(QStringLiteral("software\\QUELM\\velumo V2"));
    qint32 type = Registry::TypeString;
    EXPECT_EQ(other.GetValue(QStringLiteral("LANGUAGE"), type), QStringLiteral("FR"));
    other.SetValue(QStringLiteral("language"), Registry::TypeString, QStringLiteral("DE"));
    EXPECT_EQ(get(QStringLiteral("Language")), QStringLiteral("DE"));
    // Only one folder, in the first spelling: on a case-sensitive file system a second one named
    // QUELM would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Quelm")});
}

TEST_F(RegistryTest, NamesWithSeparatorsAndMarksRoundTrip)
{
    // These names hold characters that INI keys use for groups and escapes, and General is a
    // section name QSettings treats specially. All are written before any is read, so a clash such
    // as a/b with a\b would show as the wrong text.
    const QStringList names
            = {QStringLiteral("a/b"),  QStringLiteral("a\\b"), QStringLiteral("@"),
               QStringLiteral("%key"), QStringLiteral("50%"),  QStringLiteral("General"),
               QStringLiteral("é ü")};
    for (const QString &name : names)
        m_reg.SetValue(name, Registry::TypeString, QStringLiteral("value of ") + name);
    for (const QString &name : names)
        EXPECT_EQ(get(name), QStringLiteral("value of ") + name) << qPrintable(name);
    EXPECT_EQ(get(QString()), QString()); // the default value was never written
}

TEST_F(RegistryTest, EachOrganisationAndApplicationHasItsOwnFile)
{
    const QString base = m_dir.path();
    // Below SOFTWARE the next two parts of the path name the folder and the file. Deeper keys stay
    // in that file, and a root without this layout gets a file named after the root.
    EXPECT_EQ(SettingsStore::fileFor(Registry::HKCurrentUser, kKey),
              base + QStringLiteral("/Quelm/Velumo v2.ini"));
    EXPECT_EQ(SettingsStore::fileFor(Registry::HKCurrentUser,
                                     kKey + QStringLiteral("\\NewWindowMemoryLimits")),
              base + QStringLiteral("/Quelm/Velumo v2.ini"));
    EXPECT_EQ(SettingsStore::fileFor(Registry::HKCurrentUser,
                                     QStringLiteral("SOFTWARE\\Quelm\\Halvon")),
              base + QStringLiteral("/Quelm/Halvon.ini"));
    EXPECT_EQ(SettingsStore::fileFor(Registry::HKClassesRoot,
                                     QStringLiteral("http\\shell\\open\\command")),
              base + QStringLiteral("/Quelm/HKEY_CLASSES_ROOT.ini"));
    // A path that would leave the folder stays inside it.
    EXPECT_TRUE(
            SettingsStore::fileFor(Registry::HKCurrentUser, QStringLiteral("SOFTWARE\\..\\..\\x"))
                    .startsWith(base + QStringLiteral("/Quelm/")));

    // The settings file is plain QSettings INI text of that organisation and application.
    m_reg.setPath(kKey + QStringLiteral("\\NewWindowMemoryLimits"));
    // The subkey becomes an INI group, and the text is stored behind the prefix sz: that marks its
    // type.
    m_reg.SetValue(QStringLiteral("WindowGDIMemoryLimit"), Registry::TypeString,
                   QStringLiteral("50"));
    QSettings ini(base + QStringLiteral("/Quelm/Velumo v2.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("NewWindowMemoryLimits/WindowGDIMemoryLimit")).toString(),
              QStringLiteral("sz:50"));
}

TEST_F(RegistryTest, TheBrowserCommandIsTheUsersOpenerUntilOneIsStored)
{
    Registry browser;
    browser.setRoot(Registry::HKClassesRoot);
    browser.setPath(QStringLiteral("http\\shell\\open\\command"));
    qint32 type = Registry::TypeString;
    // The empty name addresses the key's default value. Nothing is stored yet, so the built-in
    // answer comes back; a stored command takes its place below.
    EXPECT_EQ(browser.GetValue(QString(), type), QStringLiteral("xdg-open"));
    browser.SetValue(QString(), Registry::TypeString, QStringLiteral("firefox %1"));
    EXPECT_EQ(browser.GetValue(QString(), type), QStringLiteral("firefox %1"));
}

TEST_F(RegistryTest, AWriteThatCannotReachItsFileFails)
{
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // a file where the folder should be
    file.close();
    SettingsStore::setFolder(blocked);
    EXPECT_NE(m_reg.SetValue(QStringLiteral("v"), Registry::TypeString, QStringLiteral("1")), 0);
    // The failed write must not linger in memory and read back as if it had been saved.
    EXPECT_EQ(get(QStringLiteral("v")), QString());
}

TEST_F(RegistryTest, AKeyTheUserMayOnlyReadOpensOnlyForReading)
{
    m_reg.SetValue(QStringLiteral("v"), Registry::TypeString, QStringLiteral("1"));
    const QString file = SettingsStore::fileFor(Registry::HKCurrentUser, kKey);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    // Some users, root among them, can write whatever the permission bits say; the refusal cannot
    // be tested for them.
    if (QFileInfo(file).isWritable())
        GTEST_SKIP() << "the file stays writable for this user";
    qint32 type = Registry::TypeString;
    // GetValue needs the key open for writing as well and so reads empty, while GetValueReadOnly
    // gets the text from the same file.
    EXPECT_EQ(m_reg.GetValue(QStringLiteral("v"), type), QString());
    EXPECT_EQ(m_reg.GetValueReadOnly(QStringLiteral("v"), type), QStringLiteral("1"));
}

TEST_F(RegistryTest, ABatchWritesItsFileOnceAtItsEnd)
{
    const QString file = SettingsStore::fileFor(Registry::HKCurrentUser, kKey);
    {
        SettingsStore::Batch outer;
        {
            // Closing the inner batch must not write the file: only the end of the outermost one
            // does.
            SettingsStore::Batch inner;
            m_reg.SetValue(QStringLiteral("a"), Registry::TypeString, QStringLiteral("1"));
        }
        m_reg.setPath(kKey + QStringLiteral("\\Sub"));
        m_reg.SetValue(QStringLiteral("b"), Registry::TypeDWord, 2);
        EXPECT_EQ(get(QStringLiteral("b")), QStringLiteral("&h2")); // reads see the batch
        EXPECT_TRUE(SettingsStore::keyExists(Registry::HKCurrentUser, m_reg.Path()));
        EXPECT_FALSE(QFile::exists(file));
    }
    ASSERT_TRUE(QFile::exists(file));
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("a")).toString(), QStringLiteral("sz:1"));
    // On disk a number is dword: and eight hex digits, unlike the short &h form GetValue returns.
    EXPECT_EQ(ini.value(QStringLiteral("Sub/b")).toString(), QStringLiteral("dword:00000002"));
    m_reg.setPath(kKey);
    EXPECT_EQ(get(QStringLiteral("a")), QStringLiteral("1"));
}
