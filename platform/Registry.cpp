/*
 * Converts between variants and the stored form of one named value under the current root and
 * path. SetValue() turns its input into text or a 32-bit number as KeyType says, and both getters
 * share read(), differing only in the access they ask for. Failed conversions and unreadable
 * values give a result code or an empty string, not an exception.
 */
#include "platform/Registry.h"

#include "platform/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using velumo::StoredValue;
namespace Store = velumo::SettingsStore;

namespace {

// Bool counts as a number, so that a true written as text becomes "-1" and not "true".
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The decimal text of a value; true reads as -1, the old runtime's true.
QString decimalText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 reads "0.3".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// A value as a signed 32-bit number, rounded half to even; nothing when it does not fit.
std::optional<qint32> toInt32(const QVariant &value)
{
    bool ok = false;
    // Bool is handled apart because its text, "true" or "false", does not parse as a number. ok
    // stays false for it, which is why the check below leaves it out.
    const double d = value.typeId() == QMetaType::Bool ? (value.toBool() ? -1.0 : 0.0)
                                                       : value.toString().trimmed().toDouble(&ok);
    if (value.typeId() != QMetaType::Bool && !ok)
        return std::nullopt;
    const double r = std::nearbyint(d); // the default rounding mode is to nearest, ties to even
    // The range is tested after rounding and before the cast, which is undefined for a value that
    // does not fit. 2147483647.4 rounds down and passes, while 2147483647.5 rounds up to
    // 2147483648 and is refused.
    if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min()
        || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(r);
}

} // namespace

int Registry::SetValue(const QString &KeyName, qint32 KeyType, const QVariant &KeyVal)
{
    if (KeyType == TypeString) {
        const QString text = isNumber(KeyVal) ? decimalText(KeyVal) : KeyVal.toString();
        return Store::write(m_root, m_path, KeyName, StoredValue::text(text));
    }
    if (KeyType == TypeDWord) {
        const auto number = toInt32(KeyVal);
        // Text that is no number, or one out of range, returns before the store is touched.
        if (!number)
            return Store::InvalidParameter;
        return Store::write(m_root, m_path, KeyName, StoredValue::dword(*number));
    }
    // Nothing is written, but the key is made as for any other write.
    Store::createKey(m_root, m_path);
    return 0;
}

QString Registry::GetValue(const QString &KeyName, qint32 &KeyType)
{
    return read(KeyName, KeyType, false);
}

QString Registry::GetValueReadOnly(const QString &KeyName, qint32 &KeyType)
{
    return read(KeyName, KeyType, true);
}

QString Registry::read(const QString &name, qint32 &type, bool readOnly) const
{
    const auto access = readOnly ? Store::Access::Read : Store::Access::ReadWrite;
    const auto value = Store::read(m_root, m_path, name, access);
    if (!value)
        return {};
    // Set before the size check, so an oversized value still reports its type along with the empty
    // text. When nothing is found, the caller's type keeps its old value.
    type = static_cast<qint32>(value->type);
    if (value->data.size() > MaxValueBytes)
        return {};
    if (value->type == quint32(TypeString)) {
        QByteArray bytes = value->data;
        // Just one closing NUL is dropped; others stay part of the text.
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        return QString::fromUtf8(bytes);
    }
    if (value->type == quint32(TypeDWord)) {
        quint32 u = 0;
        // The bytes are stored lowest first, so the loop starts at the highest: 10 27 00 00 (hex)
        // becomes "&h2710". Bytes past the fourth are ignored, missing ones count as zero, and
        // empty data gives "&h0".
        for (qsizetype i = std::min<qsizetype>(value->data.size(), 4) - 1; i >= 0; --i)
            u = (u << 8) | quint8(value->data[i]);
        return QStringLiteral("&h") + QString::number(u, 16).toUpper();
    }
    return {};
}
