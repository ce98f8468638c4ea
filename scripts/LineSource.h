#pragma once

#include "platform/Result.h"
#include "scripts/ProjectLineReader.h"

#include <QStringList>

namespace velumo {

// Lines read one at a time, from a file or from lines already read, with the index (from 0)
// that the next line has in its file.
class LineSource
{
public:
    virtual ~LineSource() = default;
    virtual bool atEnd() = 0;
    virtual Result<QString> next() = 0;
    // Lines of the file read so far.
    virtual int position() const = 0;
};

class FileLineSource final : public LineSource
{
public:
    explicit FileLineSource(ProjectLineReader &reader)
        : m_reader(reader)
    {}
    bool atEnd() override { return m_reader.atEnd(); }
    Result<QString> next() override { return m_reader.next(); }
    int position() const override { return m_reader.position(); }

private:
    ProjectLineReader &m_reader;
};

// Lines cut from a file; the first of them stands at `firstIndex` in that file.
class ListLineSource final : public LineSource
{
public:
    ListLineSource(const QStringList &lines, int firstIndex)
        : m_lines(lines)
        , m_first(firstIndex)
    {}
    bool atEnd() override { return m_next >= m_lines.size(); }
    Result<QString> next() override
    {
        if (atEnd())
            return Error{62, QStringLiteral("Input past end of file")};
        return m_lines.at(m_next++);
    }
    int position() const override { return m_first + int(m_next); }

private:
    const QStringList &m_lines;
    int m_first;
    qsizetype m_next = 0;
};

} // namespace velumo
