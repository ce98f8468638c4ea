/*
 * Turns fault texts into rules and lets those rules hold back, damage, delay or repeat the replies
 * of the simulated units. parse() builds a rule word by word and stops at the first problem. For
 * each request, silences() has to run before the unit carries it out, and apply() afterwards on
 * the finished reply block. Both count down the rules in place, so calling either twice for one
 * request uses up a rule too early.
 */
#include "sim/FaultPlan.h"

#include <QStringList>
#include <algorithm>
#include <cctype>

namespace velumo::sim {

namespace {

// Ten minutes. readValue() also uses it as the ceiling for the other decimal values except a
// transaction number.
constexpr int MaxDelayMs = 600000;

std::optional<int> hexNumber(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return int(value);
}

// Accepts 0 up to and including max; an empty text or a negative number gives nothing.
std::optional<int> decimalNumber(const QString &text, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > max)
        return std::nullopt;
    return value;
}

enum class ValueForm { Decimal, Hex, PartName };

struct KindName
{
    const char *name;
    FaultKind kind;
    bool needsValue;
    ValueForm form;
};

// The names have to be lower case, because parse() lowers the typed word and then compares
// exactly.
constexpr KindName Kinds[] = {
        {"drop", FaultKind::Drop, false, ValueForm::Decimal},
        {"delay", FaultKind::Delay, true, ValueForm::Decimal},
        {"duplicate", FaultKind::Duplicate, false, ValueForm::Decimal},
        {"corrupt", FaultKind::Corrupt, false, ValueForm::PartName},
        {"transaction", FaultKind::WrongTransaction, false, ValueForm::Decimal},
        {"echo", FaultKind::WrongEcho, false, ValueForm::Hex},
        {"endcode", FaultKind::EndCode, true, ValueForm::Hex},
        {"short", FaultKind::Short, true, ValueForm::Decimal},
        {"silence", FaultKind::Silence, false, ValueForm::Decimal},
};

struct PartName
{
    const char *name;
    CorruptPart part;
};

constexpr PartName Parts[] = {
        {"words", CorruptPart::Words},   {"check", CorruptPart::Check},
        {"length", CorruptPart::Length}, {"word3", CorruptPart::Word3},
        {"count", CorruptPart::Count},   {"dest", CorruptPart::Destination},
};

// The part travels as a plain int in FaultRule::value, and apply() casts it back to CorruptPart.
std::optional<int> partNumber(const QString &text)
{
    for (const PartName &candidate : Parts) {
        if (text.compare(QLatin1StringView(candidate.name), Qt::CaseInsensitive) == 0)
            return int(candidate.part);
    }
    return std::nullopt;
}

std::optional<int> readValue(const KindName &kind, const QString &word)
{
    switch (kind.form) {
    case ValueForm::Hex:
        return hexNumber(word);
    case ValueForm::PartName:
        return partNumber(word);
    case ValueForm::Decimal:
        break;
    }
    // A transaction number has to fit the 16-bit field it is later cast to, so 65536 is refused
    // here and not cut to 0.
    return decimalNumber(word, kind.kind == FaultKind::WrongTransaction ? 0xFFFF : MaxDelayMs);
}

// Returns nothing when the option was taken and the reason when it was not. An option given twice
// keeps the later value.
std::optional<QString> readOption(FaultRule &rule, const QString &word)
{
    const qsizetype equals = word.indexOf(u'=');
    if (equals < 0)
        return QStringLiteral("unexpected \"%1\"").arg(word);
    const QString key = word.left(equals);
    const QString text = word.mid(equals + 1);
    if (key == u"code") {
        const auto code = hexNumber(text);
        if (!code)
            return QStringLiteral("bad command code \"%1\"").arg(text);
        rule.code = quint16(*code);
    } else if (key == u"dest") {
        const auto destination = decimalNumber(text, 0xFFFF);
        if (!destination)
            return QStringLiteral("bad destination \"%1\"").arg(text);
        rule.destination = quint16(*destination);
    } else if (key == u"data") {
        const bool hex = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return isxdigit(c.unicode()) || c == u'x' || c == u'X';
        });
        if (!hex)
            return QStringLiteral("bad data \"%1\"").arg(text);
        // Upper case here lets matches() compare directly with its upper-case digits and look for
        // one wildcard letter, "X".
        rule.data = text.toUpper();
    } else if (key == u"after") {
        const auto after = decimalNumber(text, 1000000);
        if (!after)
            return QStringLiteral("bad count \"%1\"").arg(text);
        rule.after = *after;
    } else if (key == u"times") {
        const auto times = decimalNumber(text, 1000000);
        // 0 is refused because apply() takes times == 0 as the mark of a spent rule. A rule
        // without an end is written by leaving the option out, which keeps -1.
        if (!times || *times == 0)
            return QStringLiteral("bad count \"%1\"").arg(text);
        rule.times = *times;
    } else {
        return QStringLiteral("unknown option \"%1\"").arg(key);
    }
    return std::nullopt;
}

// Runs from 1 to 32767 and then starts again at 1, so 0 is never produced: 5 gives 6, 32767 gives
// 1.
quint16 nextTransaction(quint16 transaction)
{
    return transaction >= 32767 ? 1 : quint16(transaction + 1);
}

// The index is a byte offset into the block, and the sum wraps at 16 bits: 0xFFFF plus 1 is stored
// as 0.
void addToWord(QByteArray &block, int index, int change)
{
    link::writeLe16(block, index, quint16(link::readLe16(block, index) + change));
}

// Damages the part of a reply block that a peer could get wrong (the check is the line's).
void corrupt(QByteArray &block, CorruptPart part)
{
    switch (part) {
    case CorruptPart::Words:
        // Claims far more data than the block carries and scrambles what it does carry.
        link::writeLe16(block, 2, 0xFFFF);
        link::writeLe16(block, 14, 0x7FFF);
        // Starts after the header, so the inverted bytes are data only and the other header words
        // still read as they were.
        for (qsizetype i = link::HeaderSize; i < block.size(); ++i)
            block[i] = char(~quint8(block[i]));
        break;
    case CorruptPart::Length:
        addToWord(block, 2, 1);
        break;
    case CorruptPart::Word3:
        addToWord(block, 6, 1);
        break;
    case CorruptPart::Count:
        addToWord(block, 14, 1);
        break;
    case CorruptPart::Destination:
        addToWord(block, 10, 1);
        break;
    // Nothing to do on the block: the check does not exist until the frame is encoded, so apply()
    // flips the byte there.
    case CorruptPart::Check:
        break;
    }
}

// Keeps the first `keep` data bytes of a reply block, with a length and a count that agree with
// them: a well-formed reply that brings less than the command reads.
void shorten(QByteArray &block, int keep)
{
    // A keep larger than the data leaves all of it in place. With 20 data bytes and keep 4, the
    // length word becomes 18, word 3 becomes 14 and the count 4.
    const qsizetype data = qMin<qsizetype>(keep, block.size() - link::HeaderSize);
    block.truncate(link::HeaderSize + data);
    link::writeLe16(block, 2, quint16(14 + data));
    link::writeLe16(block, 6, quint16(10 + data));
    link::writeLe16(block, 14, quint16(data));
}

} // namespace

// The first word names the kind, a second word without "=" is its value, and the rest are options.
// "delay 3000 dest=2" gives value 3000 and destination 2, while "delay dest=2" fails because the
// value is missing.
std::variant<FaultRule, QString> FaultRule::parse(const QString &text)
{
    QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("empty fault");
    const QString name = words.takeFirst().toLower();
    const KindName *kind = nullptr;
    for (const KindName &candidate : Kinds) {
        if (name == QLatin1StringView(candidate.name))
            kind = &candidate;
    }
    if (!kind)
        return QStringLiteral("unknown fault \"%1\"").arg(name);
    FaultRule rule;
    rule.kind = kind->kind;
    if (!words.isEmpty() && !words.first().contains(u'=')) {
        const QString word = words.takeFirst();
        rule.value = readValue(*kind, word);
        if (!rule.value)
            return QStringLiteral("bad value \"%1\"").arg(word);
    }
    if (kind->needsValue && !rule.value)
        return QStringLiteral("\"%1\" needs a value").arg(name);
    for (const QString &word : std::as_const(words)) {
        if (auto problem = readOption(rule, word))
            return *problem;
    }
    return rule;
}

// A filter that is not set matches every request. The data pattern is a prefix counted in hex
// digits: "10XX" matches data bytes 10 A5 07, but not the single byte 10, which is too short.
bool FaultRule::matches(const link::BlockHeader &request, QByteArrayView requestData) const
{
    if ((code && *code != request.code) || (destination && *destination != request.destination))
        return false;
    const QString digits = QString::fromLatin1(requestData.toByteArray().toHex()).toUpper();
    if (digits.size() < data.size())
        return false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != u'X' && data[i] != digits[i])
            return false;
    }
    return true;
}

bool FaultPlan::silences(const link::BlockHeader &request, QByteArrayView data)
{
    for (FaultRule &rule : m_rules) {
        if (m_silent || rule.kind != FaultKind::Silence || !rule.matches(request, data))
            continue;
        // With after=2 the first two matching requests pass and the third stops the unit. From
        // then on every request is silenced, matching or not, until clear().
        if (rule.after > 0)
            --rule.after;
        else
            m_silent = true;
    }
    return m_silent;
}

QList<Outgoing> FaultPlan::apply(const link::BlockHeader &request, quint16 transaction,
                                 QByteArray replyBlock, QByteArrayView data)
{
    bool drop = m_silent;
    bool damageCheck = false;
    int delayMs = 0;
    int copies = 1;
    // Rules act in the order they were added, each on the block the previous one left. "corrupt
    // length" followed by "short 4" ends with a correct length word, since shorten() writes it
    // anew; the other way round the damage stays.
    for (FaultRule &rule : m_rules) {
        // A silence has counted its requests before they were served.
        if (rule.kind == FaultKind::Silence || !rule.matches(request, data))
            continue;
        // With after=1 and times=2, the first matching reply goes out untouched, the next two are
        // changed, and then the rule is removed.
        if (rule.after > 0) {
            --rule.after;
            continue;
        }
        switch (rule.kind) {
        case FaultKind::Drop:
            drop = true;
            break;
        case FaultKind::Delay:
            // Several delays do not add up: 1000 and 3000 together hold the reply for 3000.
            delayMs = qMax(delayMs, rule.value.value_or(0));
            break;
        case FaultKind::Duplicate:
            copies = 2;
            break;
        case FaultKind::Corrupt: {
            const auto part = CorruptPart(rule.value.value_or(int(CorruptPart::Words)));
            damageCheck = damageCheck || part == CorruptPart::Check;
            corrupt(replyBlock, part);
            break;
        }
        case FaultKind::WrongTransaction:
            transaction = rule.value ? quint16(*rule.value) : nextTransaction(transaction);
            break;
        case FaultKind::WrongEcho:
            // Counted from the request's code, not from what the block holds, so two such rules
            // still echo the code + 1.
            link::writeLe16(replyBlock, 8,
                            rule.value ? quint16(*rule.value) : quint16(request.code + 1));
            break;
        case FaultKind::EndCode:
            link::writeLe16(replyBlock, 12, quint16(rule.value.value_or(0)));
            break;
        case FaultKind::Short:
            shorten(replyBlock, rule.value.value_or(0));
            break;
        case FaultKind::Silence:
            break;
        }
        // A negative times is left alone and so never reaches 0. A reply that ends up dropped
        // still uses up its rules.
        if (rule.times > 0)
            --rule.times;
    }
    // Removal waits until the loop is over, because taking elements out of the list would upset
    // the iteration.
    m_rules.removeIf([](const FaultRule &rule) { return rule.times == 0; });
    if (drop)
        return {};
    // Encoding comes after all the rules, so that the check is computed over the block as they
    // left it.
    QByteArray datagram = link::encodeFrame({transaction, link::FrameKind::Reply, replyBlock});
    // A bit flipped on the line, in the last data byte (or header byte) before the check.
    if (damageCheck)
        datagram[datagram.size() - link::CheckSize - 1] ^= 0x01;
    // Both copies of a duplicate carry the same bytes and the same delay.
    return QList<Outgoing>(copies, Outgoing{datagram, delayMs});
}

} // namespace velumo::sim
