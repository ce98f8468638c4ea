// Reading a program file line by line against a unit's program, in both formats.
#include "GCodeFixture.h"

#include "core/ProgramValues.h"

#include <QFile>

using namespace velumo;

namespace {

// Writes small program files into a temporary folder and reads them back through the fixture's
// program. VerifyTitle opens a file and gives its title, after which each VerifyLine call gives
// the next compiled line, and an empty string once there are none left. The model and language
// come from the shared Trnx values, so SetUp sets them before a test reads anything.
class VerifyReader : public velumo::testing::GCodeTest
{
protected:
    void SetUp() override
    {
        GCodeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Trnx::values().currentUnitModel = QStringLiteral("T310K-MV281");
        Trnx::values().currentUnitLanguage = QStringLiteral("GB");
        program.DBName = velumo::testing::shippedDatabase();
        program.setPanes(nullptr);
    }
    // The file is closed when the local QFile goes out of scope, so its bytes are on disk before
    // the returned path is used.
    QString write(const QString &name, const QByteArray &content)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    QTemporaryDir folder;
};

TEST_F(VerifyReader, ACurrentFileGivesItsTitleThenOneCompiledLinePerCall)
{
    const QString file = write(QStringLiteral("p.mcp"),
                               "IdntMCP\r\nDesc\r\nd\r\nEdsc\r\nTitlClamp\r\nMCTyRN700-MV481\r\n"
                               "Prog1\r\nN000 P001 XY\r\n\r\nn001 g01 x1\r\nN002 G79\r\n");
    EXPECT_EQ(program.VerifyTitle(file), QStringLiteral("Clamp"));
    // The file names RN700-MV481, but the model set in SetUp wins.
    EXPECT_EQ(program.sMCType, QStringLiteral("T310K-MV281")) << "the current unit's model";
    EXPECT_EQ(program.VerifyLine(), QStringLiteral("N000 P001 XY"));
    // An empty result does not by itself mean the end of the file, as this blank line shows.
    EXPECT_EQ(program.VerifyLine(), QString()) << "an empty line is a call too";
    EXPECT_EQ(program.VerifyLine(), QStringLiteral("N001 G01 X1"));
    EXPECT_EQ(program.VerifyLine(), QStringLiteral("N002 G79"));
    EXPECT_EQ(program.VerifyLine(), QString()) << "past the end";
    EXPECT_EQ(program.VerifyLine(), QString());
    program.CloseFile();
    // Closing a second time must do no harm.
    program.CloseFile();
}

TEST_F(VerifyReader, FilesItCannotPlaceAreNotFound)
{
    const QString missing = folder.filePath(QStringLiteral("none.mcp"));
    // This header runs from the MCTy line straight to the code, with no Prog line between.
    const QString noProg = write(QStringLiteral("np.mcp"),
                                 "IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlT\r\nMCTyX\r\nN000\r\n");
    const QString other = write(QStringLiteral("o.mca"), "IdntMCA\r\nDesc\r\n\r\nEdsc\r\nTitl\r\n");
    for (const QString &file : {missing, noProg, other}) {
        EXPECT_EQ(program.VerifyTitle(file), QStringLiteral("<NOT FOUND>")) << file.toStdString();
        EXPECT_EQ(program.VerifyLine(), QString());
    }
    // A file that is not found is reported through the title alone, without a message box.
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(VerifyReader, AnOlderFileStartsAtItsThirdLine)
{
    const QString file = write(QStringLiteral("v1.mcp"),
                               "#003 Older title\r\nN000 P009 XY\r\nN000 P001 XY\r\nN001 G79\r\n");
    EXPECT_EQ(program.VerifyTitle(file), QStringLiteral("Older title"));
    EXPECT_TRUE(program.sComment.startsWith(QStringLiteral("Imported from TORVEL-KNT v1 file: ")));
    EXPECT_EQ(program.VerifyLine(), QStringLiteral("N000 P001 XY"));
    Trnx::values().currentUnitLanguage = QStringLiteral("JP");
    // The language decides where the title starts: after "#003 " for GB, and six characters
    // further on for JP, which cuts off "Older ".
    EXPECT_EQ(program.VerifyTitle(file), QStringLiteral("title"));
    // The values are shared by the whole test program, so the language is put back.
    Trnx::values().currentUnitLanguage = QStringLiteral("GB");
}

TEST_F(VerifyReader, TheBytesOfAFileVerifyAsTheFileDoes)
{
    const struct
    {
        const char *name;
        QByteArray content;
    } cases[] = {
            {"p.mcp", "IdntMCP\r\nDesc\r\nd\r\nEdsc\r\nTitlClamp\r\nMCTyRN700-MV481\r\n"
                      "Prog1\r\nN000 P001 XY\r\nn001 g01 x1\r\n"},
            {"v1.mcp", "#003 Older title\r\nN000 P009 XY\r\nN000 P001 XY\r\nN001 G79\r\n"},
            {"v1.mca", "#003 Older title\r\nN000 P009 XY\r\n"},
            {"np.mcp", "IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlT\r\nMCTyX\r\nN000\r\n"},
    };
    for (const auto &c : cases) {
        const QString file = write(QLatin1String(c.name), c.content);
        const QString fromFile = program.VerifyTitle(file);
        QStringList linesFromFile;
        // Four calls run past the end of these short files, so the empty results there are
        // compared too.
        for (int i = 0; i < 4; ++i)
            linesFromFile << program.VerifyLine();
        EXPECT_EQ(program.VerifyTitle(file, c.content), fromFile) << c.name;
        QStringList linesFromBytes;
        for (int i = 0; i < 4; ++i)
            linesFromBytes << program.VerifyLine();
        EXPECT_EQ(linesFromBytes, linesFromFile) << c.name;
    }
}

} // namespace
