#pragma once

#include <QString>
#include <QStringList>

#include <list>

namespace velumo {
class clsGCodeProgram;
} // namespace velumo

namespace online {

// The programs a run of transfers has compiled: the download compiles each program, and the
// verify that follows finds the same text compiled already instead of compiling it again.
// A kept result is used only while everything the compile reads is as it was: the program's
// lines and number, the unit model, the rule database file in the same state, the decimal sign,
// the languages and the debug switches. Only compiles that succeeded are kept, so a program in
// error is compiled afresh and tells its errors each time. Owned by whoever runs the
// transfers; not for more than one thread.
class ProgramCompileMemo
{
public:
    // Entries beyond this many drop the one least recently used.
    static constexpr qsizetype Capacity = 32;

    // The program compiled silently for the model, as its own silent compile leaves it;
    // true when it compiled.
    bool compile(velumo::clsGCodeProgram &program, const QString &model);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    // How many compiles were answered from what was kept.
    int hits() const { return m_hits; }
    void clear() { m_entries.clear(); }

private:
    struct Key
    {
        QStringList lines;
        qint16 number = -1;
        QString model;
        QString rulesPath;
        QString rulesState;
        QString decimal;
        QString languageCode;
        QString unitLanguage;
        bool debug = false;
        qint16 debugLevel = 0;
        bool operator==(const Key &) const = default;
    };
    struct Entry
    {
        Key key;
        QStringList compiledLines;
        QString code;
        qint16 number = -1;
    };

    static Key keyOf(const velumo::clsGCodeProgram &program, const QString &model);

    std::list<Entry> m_entries; // the most recently used first
    int m_hits = 0;
};

// A silent compile of the program for the unit's model, through the memo when there is one.
bool compileForUnit(velumo::clsGCodeProgram &program, const QString &model,
                    ProgramCompileMemo *memo);
// Tells the user that the program cannot go to the unit, naming it and the line at which its
// last compile stopped, so that it can be found among the unit's programs and mended.
void reportUncompiled(const velumo::clsGCodeProgram &program);

} // namespace online
