#pragma once

// The access right of the current unit: taken before an on-line operation that needs the unit
// for itself, given back when it ends. Units whose model begins "LQ" get one abort write instead.
namespace CorvaneInterface {

// True when the right is held (on an "LQ" unit: when the abort write has been done).
bool CrvAccessAcq();
// Gives the right back; true when nothing had to be released or the release was accepted.
bool Crv0C03();
bool Crv0520();
// The abort write (area 7000); the caller reads EndCode.
bool CrvAbort();
// Release, then close the unit link (the monitor windows, when they close).
bool CorvaneRelAndClose();

} // namespace CorvaneInterface
