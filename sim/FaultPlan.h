#pragma once

#include "sim/Command.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace velumo::sim {

// What a fault does to a reply.
enum class FaultKind {
    Drop,             // no reply at all
    Delay,            // the reply leaves after value milliseconds
    Duplicate,        // the reply is sent twice
    Corrupt,          // a part of the reply is damaged (CorruptPart in value)
    WrongTransaction, // another transaction number (value, or the request's + 1)
    WrongEcho,        // another command code is echoed (value, or the code + 1)
    EndCode,          // the reply carries end code value, with its data as they are
    Short,            // the reply keeps only its first value data bytes, its words made to agree
    Silence,          // the unit stops: neither this request nor any later one is carried out
                      // or answered, until the faults are cleared
};

// What a corrupt fault damages. Every part but the check is damaged before the check is
// computed, as by a peer that lies; the check is damaged after, as by the line.
enum class CorruptPart {
    Words,       // the length and count words claim more than the block carries, data scrambled
    Check,       // one byte of the frame flipped after its check was computed
    Length,      // the length word one more than the block
    Word3,       // word 3 not the length - 4
    Count,       // the data count one more than the data
    Destination, // another destination echoed
};

// One fault: its kind, the commands and destinations it applies to, and how many replies it
// touches before it is spent (times < 0: every reply).
struct FaultRule
{
    FaultKind kind = FaultKind::Drop;
    std::optional<int> value;
    std::optional<quint16> code;
    std::optional<quint16> destination;
    // Hex digits the request's data must begin with, "x" for any digit ("10xxxxxx8180": an LQ
    // position write of the last block), so one block of a transfer is picked by what it holds.
    QString data;
    int times = -1;
    int after = 0; // matching replies let through untouched before the fault starts

    // "drop", "delay 3000", "duplicate", "corrupt [words|check|length|word3|count|dest]",
    // "transaction [n]", "echo [hhhh]", "endcode hhhh", "short n", "silence", each optionally
    // followed by "code=hhhh", "dest=n", "data=hhhh...", "after=n" and "times=n".
    // A text it cannot read gives the reason.
    static std::variant<FaultRule, QString> parse(const QString &text);
    bool matches(const link::BlockHeader &request, QByteArrayView data = {}) const;
};

// A datagram ready to go and how long to hold it back.
struct Outgoing
{
    QByteArray datagram;
    int delayMs = 0;
};

// The faults in force. Every reply passes through it on its way out.
class FaultPlan
{
public:
    void add(const FaultRule &rule) { m_rules.append(rule); }
    void clear()
    {
        m_rules.clear();
        m_silent = false;
    }
    const QList<FaultRule> &rules() const { return m_rules; }

    // Whether the unit has stopped by the time this request comes: then it is neither carried
    // out nor answered. Asked once per request, before it is served.
    bool silences(const link::BlockHeader &request, QByteArrayView data = {});

    // The datagrams to send for a reply block (none when it is dropped). Rules that are spent
    // are removed.
    QList<Outgoing> apply(const link::BlockHeader &request, quint16 transaction,
                          QByteArray replyBlock, QByteArrayView data = {});

private:
    QList<FaultRule> m_rules;
    bool m_silent = false;
};

} // namespace velumo::sim
