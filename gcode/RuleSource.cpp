/*
 * Keeps the records read from rule databases in a process-wide map, by path and by a stamp of the
 * file's size and times. Constructing a RuleSource compares the present stamp with the kept one,
 * then either joins the kept entry or opens the database and starts an empty one. Tables are read
 * into the entry on first request, and rules built from them are stored beside them, so both are
 * dropped together once the stamp differs.
 */
#include "gcode/RuleSource.h"

#include "platform/Database.h"

#include <QDateTime>
#include <QFileInfo>

#include <map>
#include <optional>

namespace velumo {

namespace {

// What tells one state of a file from another.
struct FileStamp
{
    qint64 size = -1;
    QDateTime modified;
    // The metadata change time can reveal a file swapped for another with the same size and
    // modification time.
    QDateTime changed;
    bool operator==(const FileStamp &) const = default;
};

std::optional<FileStamp> stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return FileStamp{info.size(), info.lastModified(),
                     info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

RuleTableRows rowsOf(RecordSet &set)
{
    RuleTableRows table;
    const QStringList names = set.fieldNames();
    for (const QString &name : names)
        table.fields << name.toLower();
    for (set.moveFirst(); !set.eof(); set.moveNext()) {
        QVariantList row;
        row.reserve(names.size());
        for (const QString &name : names) {
            auto value = set.value(name);
            // A value that cannot be had becomes a null, so that each row keeps one entry per
            // field and positions still match the field list.
            row << (value ? *value : QVariant());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

struct RuleSource::File
{
    FileStamp stamp;
    // A table once asked for: its records, or nothing when it could not be read.
    std::map<QString, std::optional<RuleTableRows>> tables;
    std::map<QString, std::shared_ptr<const LoadedRules>> built;
};

namespace {

// The files read so far, by path. UI thread only, as the database layer is.
std::map<QString, std::shared_ptr<RuleSource::File>> &openFiles()
{
    static std::map<QString, std::shared_ptr<RuleSource::File>> files;
    return files;
}

} // namespace

QVariant RuleTableRows::value(const QVariantList &row, const QString &field) const
{
    // The field list is in small letters, so the asked name is lowered too; a row shorter than the
    // list also gives null.
    const qsizetype at = fields.indexOf(field.toLower());
    return at >= 0 && at < row.size() ? row[at] : QVariant();
}

RuleSource::RuleSource(const QString &path)
    : m_path(path)
{
    auto &files = openFiles();
    // Taken before the database is opened: if the file changes in between, the stored stamp is
    // already out of date and the next source reads afresh.
    const std::optional<FileStamp> stamp = stampOf(path);
    const auto known = files.find(path);
    if (known != files.end() && stamp && known->second->stamp == *stamp) {
        m_file = known->second;
        return;
    }
    // Only the map lets go here. Sources made earlier share ownership of the old entry, so table
    // pointers they gave out stay valid.
    if (known != files.end())
        files.erase(known);
    if (!stamp)
        return;
    auto opened = Database::open(path, Database::Access::ReadOnly);
    if (!opened)
        return;
    m_database = std::make_unique<Database>(std::move(*opened));
    auto file = std::make_shared<File>();
    file->stamp = *stamp;
    files[path] = file;
    m_file = std::move(file);
}

// Defined here because the header only declares Database, and the unique_ptr needs the full type
// to delete it.
RuleSource::~RuleSource() = default;

QString RuleSource::fileState(const QString &path)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return {};
    return QStringLiteral("%1/%2/%3")
            .arg(stamp->size)
            .arg(stamp->modified.toMSecsSinceEpoch())
            .arg(stamp->changed.toMSecsSinceEpoch());
}

const RuleTableRows *RuleSource::table(const QString &name)
{
    if (!m_file)
        return nullptr;
    auto known = m_file->tables.find(name);
    if (known == m_file->tables.end()) {
        if (!m_database) {
            auto opened = Database::open(m_path, Database::Access::ReadOnly);
            // A failed open is not recorded, so a later call tries again; a table that cannot be
            // opened is recorded as empty and not asked for again while this entry lives.
            if (!opened)
                return nullptr;
            m_database = std::make_unique<Database>(std::move(*opened));
        }
        std::optional<RuleTableRows> rows;
        if (auto set = m_database->openRecordset(name))
            rows = rowsOf(*set);
        known = m_file->tables.emplace(name, std::move(rows)).first;
    }
    // Points into a map node, which does not move when other tables are added; it lives as long as
    // the entry does.
    return known->second ? &*known->second : nullptr;
}

std::shared_ptr<const LoadedRules> RuleSource::loadedRules(const QString &key) const
{
    if (!m_file)
        return nullptr;
    const auto known = m_file->built.find(key);
    return known != m_file->built.end() ? known->second : nullptr;
}

void RuleSource::keepLoadedRules(const QString &key, std::shared_ptr<const LoadedRules> rules)
{
    if (m_file)
        m_file->built[key] = std::move(rules);
}

} // namespace velumo
