#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace velumo {

class Database;
struct LoadedRules;

// The records of one rule table, with its field names in small letters.
struct RuleTableRows
{
    QStringList fields;
    std::vector<QVariantList> rows;
    // A record's value of the named field (any case); null for a field the table lacks.
    QVariant value(const QVariantList &row, const QString &field) const;
};

// The rule tables of one rule database file. A table is read once and kept for as long as the
// file stays as it was (size and times), so that every compile of every program does not open
// and parse the database again; a changed, replaced or missing file is read afresh.
class RuleSource
{
public:
    explicit RuleSource(const QString &path);
    RuleSource(const RuleSource &) = delete;
    RuleSource &operator=(const RuleSource &) = delete;

    ~RuleSource();

    // The database could be opened (or was, as it is now, by an earlier read).
    bool isOpen() const { return m_file != nullptr; }
    // The table's records; null when the database has no such table or cannot be read.
    const RuleTableRows *table(const QString &name);

    // What tells one state of a rule file from another, as the kept tables are checked
    // against it: equal texts mean the tables read from the file still hold; empty when the
    // file is missing.
    static QString fileState(const QString &path);

    // The rules built from this file's tables under a key (the model and number format), kept
    // with the tables and dropped with them when the file changes; null when none are kept.
    std::shared_ptr<const LoadedRules> loadedRules(const QString &key) const;
    void keepLoadedRules(const QString &key, std::shared_ptr<const LoadedRules> rules);

    struct File;

private:
    QString m_path;
    std::shared_ptr<File> m_file;
    // Opened only when a table is not known yet, and closed with this source.
    std::unique_ptr<Database> m_database;
};

} // namespace velumo
