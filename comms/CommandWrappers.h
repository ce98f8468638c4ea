#pragma once

#include <QString>
#include <QtGlobal>

// The wrappers of the network commands: each writes its command's code text, header words and
// data bytes into the shared command buffer and sends it. The result is the send routine's:
// true when the middleware accepted the command; the command's own success is EndCode "0000".
// Fields a wrapper leaves to its caller (length, count, some data bytes) keep what the caller
// placed in the buffer before the call.
namespace CorvaneInterface {

// Two hex characters (digits and upper-case A to F) to their value; one character gives its own
// value. -1 for an empty text or a character that is not a hex digit.
int HexToByte(const QString &text);
// The value of an upper-case hex letter A to F (10 to 15), -1 for anything else.
int HexLetterValue(QChar letter);

bool Crv0501();
bool Crv2102(qint16 start);
bool Crv2103();
bool Crv0220(const QString &text, const QString &unit);
bool Crv0201(const QString &text);
bool Crv0201b(const QString &text);
bool Crv0125(const QString &text);
bool Crv0101(const QString &area, quint8 high, quint8 low, const QString &count);
bool Crv0201a(const QString &area, quint8 high, quint8 low, const QString &count);
bool Crv0601();
bool Crv0330(quint8 high, quint8 low);
bool Crv0331();
bool Crv0332(qint16 number);
bool Crv0333();
bool Crv0102(const QString &text);
bool Crv0202(const QString &text);
bool Crv0202a(const QString &text);
bool Crv0202b(const QString &text);
bool Crv0202Raw();
bool Crv0202d(const QString &text);
bool Crv0202v(const QString &text);
bool Crv0201v(const QString &text);
bool Crv0201d(const QString &text);
bool Crv0201c2(const QString &text);
bool Crv0201c(const QString &text);
bool Crv0201Raw();
bool Crv0308();

// The same commands placed into the buffer without sending them: what each wrapper does before
// it calls the send routine.
namespace Encode {
void Crv0501();
void Crv2102(qint16 start);
void Crv2103();
void Crv0220(const QString &text, const QString &unit);
void Crv0201(const QString &text);
void Crv0125(const QString &text);
void Crv0101(const QString &area, quint8 high, quint8 low, const QString &count);
void Crv0201a(const QString &area, quint8 high, quint8 low, const QString &count);
void Crv0601();
void Crv0330(quint8 high, quint8 low);
void Crv0331();
void Crv0332(qint16 number);
void Crv0333();
void Crv0102(const QString &text);
void Crv0202(const QString &text);
void Crv0202Raw();
void Crv0202d(const QString &text);
void Crv0202v(const QString &text);
void Crv0201v(const QString &text);
void Crv0201d(const QString &text);
void Crv0201c2(const QString &text);
void Crv0201c(const QString &text);
void Crv0201Raw();
void Crv0308();
void Crv0C01();
void Crv0C03();
void Crv0520();
void CrvAbort();
} // namespace Encode

} // namespace CorvaneInterface
