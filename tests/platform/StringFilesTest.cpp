/*
 * Checks the translated texts twice: as tab-separated files in the source tree and as the table
 * built into the program. Languages share one id space in blocks of 2000, and a translation's id
 * is the English id plus the start of its block, so English 1234 is 5234 in German. checkFile
 * judges the format of a file, while rawTexts loads its texts with escapes untouched for the
 * comparison with English and the punctuation rules. The checkers return lists of faults that are
 * empty for sound input, and the tests also feed them broken samples to prove that they notice.
 */
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <map>

using namespace velumo;

namespace {

// Both ends belong to the range.
struct IdRange
{
    int first;
    int last;
};

// Each language file holds only the ids of its own language.
const std::map<QString, IdRange> &languageRanges()
{
    // A new language file needs a row here, or checkFile reports it and reads no further.
    static const std::map<QString, IdRange> ranges = {
            {QStringLiteral("GB"), {0, 1999}},    {QStringLiteral("FR"), {2000, 3999}},
            {QStringLiteral("DE"), {4000, 5999}}, {QStringLiteral("ES"), {6000, 7999}},
            {QStringLiteral("IT"), {8000, 9999}},
    };
    return ranges;
}

QString stringsDir()
{
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    // The tests thus read the source tree whatever the working directory is.
    return QStringLiteral(VELUMO_SOURCE_DIR "/data/strings");
}

QStringList stringFiles()
{
    // A missing folder gives an empty list, not an error, so a caller has to check for a file it
    // knows must exist.
    return QDir(stringsDir()).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
}

// What is wrong with one text as written in the file, or empty when it is sound: a raw control
// character, or a backslash that is not one of the escapes \r \n \t \\ (the loader would drop
// such a backslash silently).
QString textFault(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // This also rejects a real tab inside a text; it has to be written as the escape \t.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("raw control character %1 at %2").arg(c.unicode()).arg(i);
        if (c != u'\\')
            continue;
        if (i + 1 == text.size())
            return QStringLiteral("backslash at the end");
        const QChar e = text[++i];
        if (e != u'r' && e != u'n' && e != u't' && e != u'\\')
            return QStringLiteral("unknown escape \\%1").arg(e);
    }
    return {};
}

// Result of one file check. The entries count lines with a valid id, including those whose id or
// text is then found faulty.
struct FileCheck
{
    QStringList faults;
    int entries = 0;
};

FileCheck checkFile(const QString &name)
{
    FileCheck check;
    // The part before the first dot is the language: GB.tsv gives GB.
    const QString language = name.section(u'.', 0, 0);
    const auto range = languageRanges().find(language);
    // Must return here, because the id checks below dereference the range.
    if (range == languageRanges().end()) {
        check.faults << QStringLiteral("no language range for %1").arg(name);
        return check;
    }

    QFile file(QDir(stringsDir()).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        check.faults << QStringLiteral("cannot open %1").arg(name);
        return check;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder converts when its result is assigned to the string, so hasError() means
    // something only after this line.
    const QString content = utf8.decode(file.readAll());
    if (utf8.hasError())
        check.faults << QStringLiteral("%1 is not valid UTF-8").arg(name);
    if (content.contains(u'\r'))
        check.faults << QStringLiteral("%1 has CR line ends").arg(name);

    QSet<int> seen;
    // Lower than any valid id, so the first entry cannot count as out of order.
    int previous = -1;
    const QStringList lines = content.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(name).arg(n + 1);
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        // A tab at position 0 leaves no id before it and is handled like a missing tab.
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : -1;
        // Turning the number back into text rejects spellings that parse but are not canonical:
        // 007 reads as 7 and does not match.
        if (!ok || line.left(tab) != QString::number(id)) {
            check.faults << where + QStringLiteral(": not an id, a tab and a text");
            continue;
        }
        ++check.entries;
        if (id < range->second.first || id > range->second.last)
            check.faults << where + QStringLiteral(": id %1 outside its language").arg(id);
        // A repeated id is reported once, as a duplicate, and not as out of order as well.
        if (seen.contains(id))
            check.faults << where + QStringLiteral(": id %1 given twice").arg(id);
        else if (id < previous)
            check.faults << where + QStringLiteral(": id %1 out of order").arg(id);
        seen.insert(id);
        // Keeps the highest id so far, not the last one. After 5, 9, 6, 7 both 6 and 7 are
        // reported, as each is below 9.
        previous = std::max(previous, id);
        // Only the first tab separates; a second one is part of the text and is reported as a raw
        // control character.
        const QString fault = textFault(QStringView(line).mid(tab + 1));
        if (!fault.isEmpty())
            check.faults << where + QStringLiteral(": ") + fault;
    }
    return check;
}

// Texts of one file by id, exactly as written (escapes left in place).
std::map<int, QString> rawTexts(const QString &name)
{
    // Lines that do not parse are skipped without a word, since checkFile reports them, and a file
    // that cannot be opened gives an empty map. Where an id occurs twice, the later text wins.
    std::map<int, QString> texts;
    QFile file(QDir(stringsDir()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0 || line.startsWith(u'#'))
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok)
            texts[id] = line.mid(tab + 1);
    }
    return texts;
}

// Everything in a text that code, file dialogs or layout rely on and a translation must carry
// over unchanged: placeholders, filter patterns, separators, access keys, edge blanks and line
// breaks.
QStringList textShape(const QString &text)
{
    // Matches %1, %s, {0}, *.mcp and the escapes \r, \n and \t. The matches are listed in the
    // order they occur, so a translation that swaps %1 and %2 has another shape than its English
    // text.
    static const QRegularExpression tokens(
            QStringLiteral(R"(%\d+|%[a-zA-Z]|\{\d+\}|\*\.[A-Za-z0-9*]+|\\[rnt])"));
    QStringList shape;
    for (auto it = tokens.globalMatch(text); it.hasNext();)
        shape << it.next().captured();
    QString rest = text;
    // A doubled ampersand is a literal one, so the pairs go before access keys are counted: "Save
    // && exit" counts 0 and "Save & exit" counts 1.
    rest.replace(QStringLiteral("&&"), QString());
    shape << QStringLiteral("& x%1").arg(rest.count(u'&'));
    shape << QStringLiteral("| x%1").arg(text.count(u'|'));
    // Counts all asterisks, so one outside a filter pattern matters too. "Files (*.mcp)|*.mcp"
    // gives the pattern twice, one separator and two asterisks.
    shape << QStringLiteral("* x%1").arg(text.count(u'*'));
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    qsizetype trail = 0;
    // The bound leaves out the leading blanks, so a text of three blanks counts as lead 3 and
    // trail 0 and no blank is counted twice.
    while (trail < text.size() - lead && text[text.size() - 1 - trail] == u' ')
        ++trail;
    shape << QStringLiteral("lead %1 trail %2").arg(lead).arg(trail);
    return shape;
}

// What is missing or misshapen in one translated file, compared with the English texts.
QStringList translationFaults(const QString &language, int offset,
                              const std::map<int, QString> &english,
                              const std::map<int, QString> &translated)
{
    // Two passes are needed: the first finds English texts that have no translation or one of
    // another shape, the second finds translated ids that no English text stands behind.
    QStringList faults;
    for (const auto &[id, text] : english) {
        const auto found = translated.find(id + offset);
        if (found == translated.end()) {
            faults << QStringLiteral("%1: no text for English id %2").arg(language).arg(id);
            continue;
        }
        const QStringList want = textShape(text);
        const QStringList got = textShape(found->second);
        // Both joined shapes go into a single arg() call on purpose. They can contain %1
        // themselves, and a chained second arg() would replace that instead of the message's own
        // placeholder.
        if (want != got)
            faults << QStringLiteral("%1: id %2 has [%3], English has [%4]")
                              .arg(language)
                              .arg(id + offset)
                              .arg(got.join(u','), want.join(u','));
    }
    for (const auto &[id, text] : translated) {
        // The block is tested first, so an id from another language is reported as such and not as
        // one without an English text.
        if (id < offset || id >= offset + 2000)
            faults << QStringLiteral("%1: id %2 outside its language").arg(language).arg(id);
        else if (!english.contains(id - offset))
            faults << QStringLiteral("%1: id %2 has no English text").arg(language).arg(id);
    }
    return faults;
}

} // namespace

TEST(StringFiles, EveryLineIsAnIdOfItsLanguageWithAnEscapedText)
{
    const QStringList files = stringFiles();
    // Without this an empty or misplaced folder would pass, as the loop below would have nothing
    // to check.
    ASSERT_TRUE(files.contains(QStringLiteral("GB.tsv")));
    for (const QString &name : files) {
        const FileCheck check = checkFile(name);
        EXPECT_TRUE(check.faults.isEmpty()) << check.faults.join(u'\n').toStdString();
        // A file of comments alone has no faults, so it takes the entry count to reject it.
        EXPECT_GT(check.entries, 0) << name.toStdString();
    }
}

TEST(StringFiles, CheckerFindsTheFaultsItLooksFor)
{
    EXPECT_TRUE(textFault(u"Version ").isEmpty());
    EXPECT_TRUE(textFault(u"a\\r\\nb\\t\\\\c").isEmpty());
    // C++ turns this \t into a real tab, which is a fault, while the doubled backslashes above
    // reach the checker as written escapes.
    EXPECT_FALSE(textFault(u"tab\tinside").isEmpty());
    // Reaches the checker as C:\Temp. Escapes are lower case, so \T is unknown.
    EXPECT_FALSE(textFault(u"C:\\Temp").isEmpty());
    EXPECT_FALSE(textFault(u"ends in \\").isEmpty());
}

TEST(StringFiles, BuiltInTableHoldsEveryLineOfEveryFile)
{
    int entries = 0;
    for (const QString &name : stringFiles())
        entries += checkFile(name).entries;
    // An entry lost on the way, or two that share an id and fall together, would make the table
    // smaller than the sum of the files.
    EXPECT_EQ(StringTable::builtIn().size(), entries);
}

// Texts whose blanks, typos or access keys are easy to lose on the way into the table.
TEST(StringFiles, TextsReadBackExactly)
{
    const struct
    {
        int id;
        const char *text;
    } cases[] = {
            {22, "Version "},
            {181, "Title:      "},
            {336, "  Upper Limit = "},
            {654, "All Files(*.*) | *.*"},
            {657, "  Node: "},
            {658, "  Unit: "},
            {693, " :Unknown Motion Controller"},
            {765, "Project is linked to Halvon, but unable to check device types. Please download "
                  "with care   "},
            {953, "Language "},
            {975, "Address    Value       Label"},
            {1321, "There were problems while printing and printer settings were lost. Please set "
                   "the printer setttings again and click Print button again."},
            {1701, " Processing Job "},
            {1702, "X  Axis"},
            {1932, "An error has occured in "},
            {1947, "Paste Parameter S&et"},
            {1997, "This command will affect the state of the connected MC.\nDo you wish to "
                   "continue ?"},
            {1999, "This PLC cannot be removed from the project.\nIt is being used as a "
                   "communications gateway by other PLCs."},
    };
    const StringTable &table = StringTable::builtIn();
    // The table holds finished texts: the \n in the cases is a real line break, where the file has
    // a backslash and an n.
    for (const auto &c : cases)
        EXPECT_EQ(table.text(c.id), QString::fromUtf8(c.text)) << "id " << c.id;
}

TEST(StringFiles, TranslationsSitAtTheirOffsetAndOthersFallBack)
{
    // A translation is looked up by its own id: 5234 and 9234 are English 1234 plus 4000 and 8000,
    // while 4022 and 8022 are English 22 in German and Italian.
    const StringTable &table = StringTable::builtIn();
    EXPECT_EQ(table.text(1234), QStringLiteral("&About"));
    EXPECT_EQ(table.text(5234), QStringLiteral("In&fo"));
    EXPECT_EQ(table.text(3726), QStringLiteral("En anglais par d\u00e9faut"));
    EXPECT_EQ(table.text(4022), QStringLiteral("Version "));
    EXPECT_EQ(table.text(9234), QStringLiteral("&Informazioni su"));
    EXPECT_EQ(table.text(8022), QStringLiteral("Versione "));
}

// Languages whose files translate every English text; add a language once its file is complete.
TEST(StringFiles, CompleteTranslationsCoverEveryEnglishTextInTheSameShape)
{
    // Each offset is the first id of that language's block in languageRanges() and has to agree
    // with it.
    const struct
    {
        const char *language;
        int offset;
    } complete[] = {
            {"FR", 2000},
            {"DE", 4000},
            {"ES", 6000},
            {"IT", 8000},
    };
    const std::map<int, QString> english = rawTexts(QStringLiteral("GB.tsv"));
    // An unreadable file also gives an empty map, and two empty maps would compare without a
    // fault.
    ASSERT_FALSE(english.empty());
    for (const auto &c : complete) {
        const QString language = QString::fromLatin1(c.language);
        const std::map<int, QString> translated = rawTexts(language + QStringLiteral(".tsv"));
        const QStringList faults = translationFaults(language, c.offset, english, translated);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST(StringFiles, TranslationCheckerFindsShapeFaults)
{
    // Each text carries one kind of feature: access key, filter, trailing blank, line break,
    // placeholders, literal ampersand. The doubled backslash leaves \n as the two characters a
    // file would hold.
    const std::map<int, QString> english = {
            {1, QStringLiteral("&Open")},          {2, QStringLiteral("Files (*.mcp)|*.mcp")},
            {3, QStringLiteral("Version ")},       {4, QStringLiteral("Line one.\\nLine two")},
            {5, QStringLiteral("Value %1 of %2")}, {6, QStringLiteral("Save && exit")},
    };
    const std::map<int, QString> sound = {
            {2001, QStringLiteral("&Ouvrir")},
            {2002, QStringLiteral("Fichiers (*.mcp)|*.mcp")},
            {2003, QStringLiteral("Version ")},
            {2004, QStringLiteral("Ligne un.\\nLigne deux")},
            {2005, QStringLiteral("Valeur %1 sur %2")},
            {2006, QStringLiteral("Enregistrer && quitter")},
    };
    // The sound set has to pass first; only then does a fault below come from the one text that
    // was changed.
    EXPECT_TRUE(translationFaults(QStringLiteral("FR"), 2000, english, sound).isEmpty());

    const struct
    {
        int id;
        const char *text;
    } broken[] = {
            {2001, "Ouvrir"},                 // access key lost
            {2001, "&Ou&vrir"},               // access key doubled
            {2002, "Fichiers (*.prg)|*.prg"}, // filter pattern changed
            {2002, "Fichiers (*.mcp) *.mcp"}, // separator lost
            {2003, "Version"},                // trailing blank lost
            {2003, " Version "},              // leading blank added
            {2004, "Ligne un. Ligne deux"},   // line break lost
            {2005, "Valeur %1 sur"},          // placeholder lost
            {2005, "Valeur {0} sur %2"},      // placeholder changed
            {2006, "Enregistrer & quitter"},  // literal ampersand became an access key
    };
    for (const auto &b : broken) {
        // A fresh copy for each case keeps the earlier breakages out, so every one must be caught
        // on its own.
        std::map<int, QString> translated = sound;
        translated[b.id] = QString::fromUtf8(b.text);
        EXPECT_FALSE(translationFaults(QStringLiteral("FR"), 2000, english, translated).isEmpty())
                << b.text;
    }

    std::map<int, QString> missing = sound;
    missing.erase(2003);
    EXPECT_FALSE(translationFaults(QStringLiteral("FR"), 2000, english, missing).isEmpty());
    std::map<int, QString> stray = sound;
    // 4001 lies outside the French block, 2000 to 3999, so it is caught by its range.
    stray[4001] = QStringLiteral("&Öffnen");
    EXPECT_FALSE(translationFaults(QStringLiteral("FR"), 2000, english, stray).isEmpty());
}

namespace {

// Where a translated text breaks its language's punctuation: French sets a blank between a word
// and ? ! : ; while German, Spanish and Italian set none before ? and !, and a Spanish question
// or exclamation opens with its inverted mark.
QStringList punctuationFaults(const QString &language, const std::map<int, QString> &texts)
{
    // The class [^\W\d_] means a word character that is neither a digit nor an underscore, in
    // short a letter. That is why "Axe:" matches and the ratio 4:1 does not.
    static const QRegularExpression frenchTight(QStringLiteral("[^\\W\\d_][?!:;]"));
    // Colons and semicolons are left out: the rule for the other languages covers only ? and !.
    static const QRegularExpression looseMark(QStringLiteral("[^\\W\\d_] +[?!]"));
    static const QRegularExpression spanishQuestion(QStringLiteral("[^\\W\\d_][?]"));
    static const QRegularExpression spanishExclamation(QStringLiteral("[^\\W\\d_][!]"));
    QStringList faults;
    for (const auto &[id, text] : texts) {
        // French is checked for a missing blank alone, the others for a blank too many. Spanish
        // must also have the inverted mark, but anywhere in the text will do, so a sentence may
        // come before the question.
        const bool fault
                = language == u"FR"
                          ? text.contains(frenchTight)
                          : text.contains(looseMark)
                                    || (language == u"ES"
                                        && ((text.contains(spanishQuestion) && !text.contains(u'¿'))
                                            || (text.contains(spanishExclamation)
                                                && !text.contains(u'¡'))));
        if (fault)
            faults << QStringLiteral("%1 %2: %3").arg(language).arg(id).arg(text);
    }
    return faults;
}

} // namespace

TEST(StringFiles, TranslationsFollowTheirLanguagesPunctuation)
{
    for (const char *language : {"FR", "DE", "ES", "IT"}) {
        const QString code = QString::fromLatin1(language);
        const QStringList faults = punctuationFaults(code, rawTexts(code + QStringLiteral(".tsv")));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    // The checker sees each rule broken, and leaves ratios and lists of characters alone.
    const struct
    {
        const char *language;
        const char *text;
        bool fault;
    } cases[] = {
            {"FR", "Continuer?", true},
            {"FR", "Continuer ?", false},
            {"FR", "Axe:", true},
            {"FR", "4:1", false},
            {"DE", "Fortfahren ?", true},
            {"DE", "Fortfahren?", false},
            {"IT", "Continuare !", true},
            {"IT", "\" & * ? : ;", false},
            {"ES", "Desea continuar?", true},
            {"ES", "¿Desea continuar?", false},
            {"ES", "Algunos valores!", true},
            {"ES", "¡Algunos valores!", false},
    };
    // Comparing in both directions matters: a checker that flags everything would fail on the
    // sound samples. In the Italian list of characters the blank before ? follows an asterisk, not
    // a letter, so it is no fault.
    for (const auto &c : cases) {
        const QStringList found = punctuationFaults(QString::fromLatin1(c.language),
                                                    {{1, QString::fromUtf8(c.text)}});
        EXPECT_EQ(!found.isEmpty(), c.fault) << c.language << " " << c.text;
    }
}

// Texts a translator once read as a slip: a qualifier run on after its noun ("Sens" behind the
// origin search start), an upload that read as any transfer, a duration captioned "/s", English
// states in a language that has its own, the words a window composes from two texts.
TEST(StringFiles, MendedTranslationsReadAsTheirLanguageSaysIt)
{
    // Ids that differ by a multiple of 2000 are one English text in several languages: 3762, 5762,
    // 7762 and 9762 all translate 1762. The French one has a blank before its colon, as the
    // punctuation test demands, and all four keep the blank at the end.
    const struct
    {
        int id;
        const char *text;
    } cases[] = {
            {3762, "D\u00e9but de recherche d'origine : "},
            {5762, "Start der Ursprungssuche: "},
            {7762, "Inicio de la b\u00fasqueda de origen: "},
            {9762, "Inizio ricerca origine: "},
            {6514, "Transferido desde el MC"},
            {2514, "Transf\u00e9r\u00e9 depuis le MC"},
            {8514, "Trasferito dal MC"},
            {7501, "Retardo (s)"},
            {6563, "S\u00cd"},
            {6564, "NO"},
            {5068, "\u00dcbertragung fehlgeschlagen"},
            {7068, "Transferencia al MC fallida"},
    };
    const StringTable &table = StringTable::builtIn();
    for (const auto &c : cases)
        EXPECT_EQ(table.text(c.id), QString::fromUtf8(c.text)) << "id " << c.id;
}
