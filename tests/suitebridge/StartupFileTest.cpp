/*
 * Checks how a start-up file turns into the values of a bridge object, and how the command line
 * that names such a file is taken apart. Files are written by the fixture, read by ProcessStartup
 * and examined through the getters, which serve what the object has stored. Stored values last
 * from one file to the next, so the tables of start-up files make a new object for each case. Many
 * output variables begin with a value the call would not write, which shows whether it wrote them.
 */
#include "BridgeFixture.h"

using namespace hlv;

namespace {

const QString kTarget = QStringLiteral("[TargetCompo]\nName:='PLC1'\nConfig:='DEV:RN700'\n");

TEST_F(BridgeTest, TheStartupActionFollowsTheFileTypeAndTheProjectName)
{
    struct Case
    {
        const char *lines;
        HResult result;
        HVIAction action;
    };
    // The word open is accepted in lower case too and gives hvi_Open. With neither file type nor
    // name the project is new; a name without a file type fails with E_FAIL and hvi_None.
    const Case cases[] = {
            {"[Project]\nFileType:='open'\nName:='Line 4'\n", S_OK, hvi_Open},
            {"[Project]\n", S_OK, hvi_New},
            {"[Project]\nName:='Line 4'\n", E_FAIL, hvi_None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        object = library().createObject();
        HVIAction action = hvi_Latest;
        EXPECT_EQ(startup(startupFile(kTarget + QString::fromLatin1(c.lines)), &action), c.result);
        EXPECT_EQ(action, c.action);
        EXPECT_FALSE(library().takeErrorInfo()) << "only suite codes leave error information";
    }
}

TEST_F(BridgeTest, AStartupFileThatCannotServeIsAnInvalidFile)
{
    const QString folder = scratch.filePath("folder.cfg");
    QDir().mkpath(folder);
    const QString cases[] = {
            startupFile("[Project]\nFileType:='Open'\n[TargetCompo]\nName:='PLC1'\n"),
            scratch.filePath("missing.cfg"),
            startupFile(QString()),
            folder,
    };
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        object = library().createObject();
        HVIAction action = hvi_Latest;
        EXPECT_EQ(startup(path, &action), SuiteInvalidFile);
        // The action is overwritten on failure too, so a caller does not go on with an old value.
        EXPECT_EQ(action, hvi_None);
        const auto info = library().takeErrorInfo();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->description, QStringLiteral("Quirn Error: Invalid file"));
        EXPECT_EQ(info->source, QLatin1String(ProgId));
        EXPECT_EQ(info->iid, QLatin1String(IID_IHLVClientObject));
    }
}

TEST_F(BridgeTest, AMissingActionPlaceIsRefusedButTheLinkedFlagIsWritten)
{
    std::int32_t linked = -1;
    // Calls the object directly because the fixture's startup() would replace the null action with
    // its own variable.
    EXPECT_EQ(object->ProcessStartup(QStringLiteral("Velumo"), startupFile(kTarget), nullptr,
                                     &linked),
              E_INVALIDARG);
    EXPECT_EQ(linked, 0);
}

TEST_F(BridgeTest, EveryKeyLandsInItsValue)
{
    const QString path = startupFile(
            "[RelayPLC]\nName:='Relay'\nConfig:='DEV:LQ5'\n"
            "[TargetCompo]\nName:='PLC1'\nConfig:='DEV:RN700'\nModelName:='Early'\n"
            "[Project]\nName:='Line 4'\nBasePath:='C:\\Data'\nPJKey:='PK'\nTargetKey:='TK'\n"
            "FilePath:='D:\\Tools\\'\nFileName:='x.mci'\nFileType:='Open'\n"
            "[TargetSIOU]\nName:='Press'\nModelName:='RN700-MV481'\nUnitNumber:=' -12abc'\n");
    EXPECT_EQ(startup(QLatin1Char('"') + path + QLatin1Char('"')), S_OK)
            << "quotes around the path are dropped";
    const ProjectInfo p = projectInfo();
    EXPECT_EQ(p.name, QStringLiteral("Line 4"));
    EXPECT_EQ(p.hvk, QStringLiteral("Line 4.hvk"));
    EXPECT_EQ(p.basePath, QStringLiteral("C:\\Data\\"));
    EXPECT_EQ(p.key, QStringLiteral("PK"));
    EXPECT_EQ(p.targetKey, QStringLiteral("TK"));
    EXPECT_EQ(p.toolPath, QStringLiteral("D:\\Tools\\"));
    EXPECT_EQ(p.toolFile, QStringLiteral("x.mci"));
    EXPECT_EQ(p.fileType, QStringLiteral("Open"));
    QString name, config;
    EXPECT_EQ(object->GetRelayDeviceInfo(&name, &config), S_OK);
    EXPECT_EQ(name + u'|' + config, QStringLiteral("Relay|DEV:LQ5"));
    EXPECT_EQ(object->GetTargetDeviceInfo(&name, &config), S_OK);
    EXPECT_EQ(name + u'|' + config, QStringLiteral("PLC1|DEV:RN700"));
    QString key, model;
    std::int32_t number = 0;
    EXPECT_EQ(object->GetSIOUDeviceInfo(&key, &name, &model, &number), S_OK);
    // The key reported for the unit is the project's TargetKey; the unit section here gives none
    // of its own.
    EXPECT_EQ(key, QStringLiteral("TK"));
    EXPECT_EQ(name, QStringLiteral("Press"));
    EXPECT_EQ(model, QStringLiteral("RN700-MV481")) << "the later model name wins";
    EXPECT_EQ(number, -12);
}

// A start-up file that an editor began with a UTF-8 byte-order mark, with CR LF or LF alone,
// sets what it says from its first line on.
TEST_F(BridgeTest, AByteOrderMarkAndLineEndsChangeNothing)
{
    for (const QString &end : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        const QString path = startupFile(QStringLiteral("\uFEFF[RelayPLC]") + end
                                         + QStringLiteral("Name:='Relay'") + end
                                         + QStringLiteral("Config:='DEV:LQ5'") + end);
        // The file has no target section, and the result of the start-up is not looked at; the
        // relay values are what counts.
        startup(path);
        QString name, config;
        EXPECT_EQ(object->GetRelayDeviceInfo(&name, &config), S_OK);
        EXPECT_EQ(name + u'|' + config, QStringLiteral("Relay|DEV:LQ5"));
    }
}

// How single lines are read: which values a line sets, in which section.
TEST_F(BridgeTest, LinesSetWhatTheirKeysNameInTheirSection)
{
    struct Case
    {
        const char *lines;
        const char *projectName, *toolFile, *basePath, *relayName, *relayConfig;
    };
    // Keys are matched as text with their letter case: ProjectName counts as Name, name does not.
    // FileName sets the tool file in [Project], but the name in [RelayPLC]. A section is
    // recognised inside a quoted value too, as the Note line shows. Two keys in one line both take
    // the first quoted text, A; an opening quote without its end sets nothing. A base path gets a
    // closing backslash even when empty, but not a second one.
    const Case cases[] = {
            {"[Project]\nFileName:='x.mci'\n", "", "x.mci", "", "", ""},
            {"[RelayPLC]\nFileName:='x.mci'\n", "", "", "", "x.mci", ""},
            {"[Project]\nProjectName:='P'\n", "P", "", "", "", ""},
            {"[Project]\nname:='P'\n", "", "", "", "", ""},
            {"[Project]\nBasePath:=''\n", "", "", "\\", "", ""},
            {"[Project]\nBasePath:='C:\\D\\'\n", "", "", "C:\\D\\", "", ""},
            {"[RelayPLC]\nName:='A' Config:='B'\n", "", "", "", "A", "A"},
            {"[RelayPLC]\nName:=\"A\n", "", "", "", "", ""},
            {"[Project]\n [Other]\nName:='P'\n", "P", "", "", "", ""},
            {"[Other]\nName:='P'\n", "", "", "", "", ""},
            {"[RelayPLC]\nNote:='[Project]'\nName:='P'\n", "P", "", "", "", ""},
            {"Name:='P'\n", "", "", "", "", ""},
            {"[Project]\r\nName:='CRLF'", "CRLF", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        object = library().createObject();
        startup(startupFile(QString::fromLatin1(c.lines)));
        const ProjectInfo p = projectInfo();
        EXPECT_EQ(p.name, QString::fromLatin1(c.projectName));
        EXPECT_EQ(p.toolFile, QString::fromLatin1(c.toolFile));
        EXPECT_EQ(p.basePath, QString::fromLatin1(c.basePath));
        QString name, config;
        object->GetRelayDeviceInfo(&name, &config);
        EXPECT_EQ(name, QString::fromLatin1(c.relayName));
        EXPECT_EQ(config, QString::fromLatin1(c.relayConfig));
    }
}

TEST_F(BridgeTest, UnitNumbersReadTheirLeadingDigits)
{
    // Reading stops at the first character that is no digit, gives 0 when there are no digits,
    // accepts a sign and holds at the largest 32-bit value instead of wrapping round.
    const std::pair<const char *, std::int32_t> cases[]
            = {{"12abc", 12}, {"abc", 0}, {"+7", 7}, {"99999999999", 2147483647}, {"", 0}};
    for (const auto &[text, number] : cases) {
        SCOPED_TRACE(text);
        object = library().createObject();
        startup(startupFile(
                QStringLiteral("[TargetSIOU]\nUnitNumber:='%1'\n").arg(QLatin1String(text))));
        // Starting at -1 tells a stored 0 from a place that was not written.
        std::int32_t read = -1;
        object->GetSIOUDeviceInfo(nullptr, nullptr, nullptr, &read);
        EXPECT_EQ(read, number);
    }
}

TEST_F(BridgeTest, ASecondFileChangesOnlyTheValuesItGives)
{
    startup(startupFile(kTarget + QStringLiteral("[Project]\nName:='First'\nPJKey:='K1'\n")));
    // Same object, other file: PJKey is replaced by K2, while the name, which the second file
    // leaves out, stays First.
    startup(startupFile(QStringLiteral("[Project]\nPJKey:='K2'\n"), QStringLiteral("b.cfg")));
    const ProjectInfo p = projectInfo();
    EXPECT_EQ(p.name, QStringLiteral("First"));
    EXPECT_EQ(p.key, QStringLiteral("K2"));
}

TEST_F(BridgeTest, GettersFillOnlyThePlacesGiven)
{
    startup(startupFile(kTarget + QStringLiteral("[Project]\nFileType:='Open'\n")));
    QString fileType;
    EXPECT_EQ(object->GetProjectInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     &fileType),
              S_OK);
    EXPECT_EQ(fileType, QStringLiteral("Open"));
    // With no place to fill the call is refused. The unit getter below differs: it returns S_OK
    // even when given nothing but null.
    EXPECT_EQ(object->GetProjectInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr),
              E_INVALIDARG);
    EXPECT_EQ(object->GetRelayDeviceInfo(nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(object->GetTargetDeviceInfo(nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(object->GetSIOUDeviceInfo(nullptr, nullptr, nullptr, nullptr), S_OK);
    std::int32_t linked = -1;
    EXPECT_EQ(object->ProcessStartupStandAlone(QStringLiteral("Velumo"), QStringLiteral("p.mci"),
                                               &linked),
              E_NOTIMPL);
    EXPECT_EQ(linked, -1) << "the stand-alone start-up writes nothing";
}

TEST_F(BridgeTest, ShutdownForgetsTheProjectButKeepsTheUnit)
{
    startup(startupFile(kTarget
                        + QStringLiteral("[Project]\nName:='P'\nTargetKey:='TK'\n"
                                         "[TargetSIOU]\nName:='Press'\nModelName:='M'\n"
                                         "UnitNumber:='3'\n")));
    EXPECT_EQ(object->PrepareToolShutdown(), S_FALSE);
    const ProjectInfo p = projectInfo();
    EXPECT_TRUE(p.name.isEmpty() && p.hvk.isEmpty() && p.targetKey.isEmpty());
    QString name, config, key, model;
    object->GetTargetDeviceInfo(&name, &config);
    EXPECT_TRUE(name.isEmpty() && config.isEmpty());
    std::int32_t number = 0;
    // The key goes because it is the project's TargetKey, reported together with the unit; name,
    // model and number belong to the unit and stay.
    object->GetSIOUDeviceInfo(&key, &name, &model, &number);
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(name + u'|' + model + u'|' + QString::number(number), QStringLiteral("Press|M|3"));
}

TEST_F(BridgeTest, TheCommandLineNeedsItsFourElements)
{
    struct Case
    {
        QStringList args;
        HResult result;
        const char *file;
        std::int32_t online;
    };
    // Switches are matched with their letter case, the file ending is not: START.CFG passes and /O
    // fails. The file must end in .cfg, so a.cfgx is refused. At least four elements are needed,
    // and what follows the fourth is ignored. The last value comes back as 0 for /on and 1 for
    // /off.
    const Case cases[] = {
            {{"suite", "/o", "/on", "C:\\S\\START.CFG"}, S_OK, "C:\\S\\START.CFG", 0},
            {{"suite", "/n", "/off", "a.cfg", "more"}, S_OK, "a.cfg", 1},
            {{"suite", "/O", "/on", "a.cfg"}, E_FAIL, "", 0},
            {{"suite", "/o", "/ON", "a.cfg"}, E_FAIL, "", 0},
            {{"suite", "/o", "/on", "a.cfgx"}, E_FAIL, "", 0},
            {{"suite", "/o", "/on"}, E_FAIL, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        std::int32_t startupFlag = -1, online = -1;
        QString file = QStringLiteral("stale");
        EXPECT_EQ(object->ParseCmdLine(Variant::strings(c.args), &startupFlag, &file, &online),
                  c.result);
        // The outputs are written on failure too: both numbers become 0 and the stale file name is
        // emptied.
        EXPECT_EQ(startupFlag, 0);
        EXPECT_EQ(online, c.online);
        EXPECT_EQ(file, QString::fromLatin1(c.file));
    }
    std::int32_t a = 0, b = 0;
    QString file;
    const QStringList ok{"suite", "/o", "/on", "a.cfg"};
    // From here on the form of the argument or a null place is at fault, which gives E_INVALIDARG;
    // unsuitable contents give E_FAIL above.
    EXPECT_EQ(object->ParseCmdLine(Variant::strings(ok, 2), &a, &file, &b), E_INVALIDARG);
    EXPECT_EQ(object->ParseCmdLine(Variant{Variant::Kind::StringArrayByReference, {1, ok}}, &a,
                                   &file, &b),
              E_INVALIDARG);
    EXPECT_EQ(object->ParseCmdLine(Variant::strings(ok), &a, nullptr, &b), E_INVALIDARG);
}

} // namespace
