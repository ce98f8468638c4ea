#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

// The listings of the programs the task monitor has shown: each program is uploaded from the
// unit once while the window is open and then answered from here.
namespace online {

inline const QString TaskMonitorName = QStringLiteral("frmTaskMonitor2");

// At most this many lines of a program are kept.
constexpr int MaxListingLines = 800;

class ProgramListings
{
public:
    // The listing of `program`, uploaded (with the unit's series) when none is kept yet; nothing
    // when the upload failed. A program the unit does not hold gives an empty listing for now; it
    // and a failed one are asked for again at the next call, in the row they had.
    std::optional<QStringList> listingOf(int program, bool lq5,
                                         const std::function<bool()> &stillRunning);
    int rows() const { return int(m_rows.size()); }
    void clear() { m_rows.clear(); }

private:
    struct Row
    {
        int program = 0;
        bool complete = false; // uploaded whole: answered from here from now on
        QStringList lines;
    };
    std::vector<Row> m_rows;
};

// The program's lines from its image: the title area dropped, each NUL ending a line, the text
// after the last NUL dropped, at most 800 lines.
QStringList listingLines(const QStringList &pieces);

// The program caption: characters 6 to 9 of line 1 ("P017"), and when line 2 is a comment ("*"
// first) " -" and line 2 from its fifth character on.
QString listingCaption(const QStringList &lines);

// The three panes around a block (block n is line n+1): the current line, and unless it is empty
// the 15 lines before it and the 14 after it, each line ended by CR LF. Nothing for a block
// before the first line; lines past the end are empty.
struct ListingPanes
{
    QString current;
    std::optional<QString> before;
    std::optional<QString> after;
};
std::optional<ListingPanes> listingAround(const QStringList &lines, int block);

} // namespace online
