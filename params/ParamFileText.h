#pragma once

#include <QString>
#include <QStringList>

// The value lines of the parameter file's sections as the groups write them: one value per
// line, each ended by CR LF. The set's file writer puts the header lines around them.
class ParamFileWriter
{
public:
    void WriteLine(const QString &line);
    const QString &text() const { return m_text; }
    QStringList lines() const;

private:
    QString m_text;
};

// An open parameter file positioned behind a section's header line. The end of the file reads
// as an empty line or item, so a section cut short ends there instead of reading on forever.
class ParamFileReader
{
public:
    // Lines end in CR LF or LF alone.
    explicit ParamFileReader(const QString &text);

    // The rest of the current line.
    QString LineInput();
    // The next item: the text up to the next comma or line end, leading and trailing blanks
    // dropped; an empty line gives an empty item.
    QString InputItem();
    // The same two reads as views into the reader's text, valid while the reader lives: the
    // group readers take a few hundred values from every set and need no copy of each.
    QStringView nextLine();
    QStringView nextItem();
    bool Eof() const;

private:
    // The lines are found as they are read: a text of one allocation instead of one per line.
    QString m_text;
    qsizetype m_at = 0;    // the start of the next line
    qsizetype m_end = 0;   // where the last line starts or past it: an empty last line is none
    QStringView m_pending; // the rest of a line after a comma, in m_text
    bool m_hasPending = false;
};

// A description line that starts, after its blanks, like the description's end tag would end
// the description early when read back and lose the title: it is written one blank further in
// and read back one blank less, so every line comes back as it was.
QString writtenDescriptionLine(const QString &line);
QString readDescriptionLine(const QString &line);
