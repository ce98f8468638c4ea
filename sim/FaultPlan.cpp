#include "sim/FaultPlan.h"

#include <QStringList>

namespace velumo::sim {

namespace {

std::optional<int> hexNumber(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return int(value);
}

std::optional<int> decimalNumber(const QString &text, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > max)
        return std::nullopt;
    return value;
}

struct KindName
{
    const char *name;
    FaultKind kind;
    bool needsValue;
    bool hexValue;
};

constexpr KindName Kinds[] = {
        {"drop", FaultKind::Drop, false, false},
        {"delay", FaultKind::Delay, true, false},
        {"duplicate", FaultKind::Duplicate, false, false},
        {"corrupt", FaultKind::Corrupt, false, false},
        {"transaction", FaultKind::WrongTransaction, false, false},
        {"echo", FaultKind::WrongEcho, false, true},
        {"endcode", FaultKind::EndCode, true, true},
};

constexpr int MaxDelayMs = 600000;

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
    } else if (key == u"after") {
        const auto after = decimalNumber(text, 1000000);
        if (!after)
            return QStringLiteral("bad count \"%1\"").arg(text);
        rule.after = *after;
    } else if (key == u"times") {
        const auto times = decimalNumber(text, 1000000);
        if (!times || *times == 0)
            return QStringLiteral("bad count \"%1\"").arg(text);
        rule.times = *times;
    } else {
        return QStringLiteral("unknown option \"%1\"").arg(key);
    }
    return std::nullopt;
}

quint16 nextTransaction(quint16 transaction)
{
    return transaction >= 32767 ? 1 : quint16(transaction + 1);
}

// Claims far more data than the block carries and scrambles what it does carry.
void corrupt(QByteArray &block)
{
    link::writeLe16(block, 2, 0xFFFF);
    link::writeLe16(block, 14, 0x7FFF);
    for (qsizetype i = link::HeaderSize; i < block.size(); ++i)
        block[i] = char(~quint8(block[i]));
}

} // namespace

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
        const int max = kind->kind == FaultKind::WrongTransaction ? 0xFFFF : MaxDelayMs;
        rule.value = kind->hexValue ? hexNumber(word) : decimalNumber(word, max);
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

bool FaultRule::matches(const link::BlockHeader &request) const
{
    return (!code || *code == request.code)
           && (!destination || *destination == request.destination);
}

QList<Outgoing> FaultPlan::apply(const link::BlockHeader &request, quint16 transaction,
                                 QByteArray replyBlock)
{
    bool drop = false;
    int delayMs = 0;
    int copies = 1;
    for (FaultRule &rule : m_rules) {
        if (!rule.matches(request))
            continue;
        if (rule.after > 0) {
            --rule.after;
            continue;
        }
        switch (rule.kind) {
        case FaultKind::Drop:
            drop = true;
            break;
        case FaultKind::Delay:
            delayMs = qMax(delayMs, rule.value.value_or(0));
            break;
        case FaultKind::Duplicate:
            copies = 2;
            break;
        case FaultKind::Corrupt:
            corrupt(replyBlock);
            break;
        case FaultKind::WrongTransaction:
            transaction = rule.value ? quint16(*rule.value) : nextTransaction(transaction);
            break;
        case FaultKind::WrongEcho:
            link::writeLe16(replyBlock, 8,
                            rule.value ? quint16(*rule.value) : quint16(request.code + 1));
            break;
        case FaultKind::EndCode:
            link::writeLe16(replyBlock, 12, quint16(rule.value.value_or(0)));
            break;
        }
        if (rule.times > 0)
            --rule.times;
    }
    m_rules.removeIf([](const FaultRule &rule) { return rule.times == 0; });
    if (drop)
        return {};
    const QByteArray datagram
            = link::encodeFrame({transaction, link::FrameKind::Reply, replyBlock});
    return QList<Outgoing>(copies, Outgoing{datagram, delayMs});
}

} // namespace velumo::sim
