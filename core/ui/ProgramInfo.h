#pragma once

#include <QString>

// The fixed texts that name the product and its maker: the same in every language, so they are
// not in the string table.
namespace velumo::ProgramInfo {

inline QString productName()
{
    return QStringLiteral("Velumo");
}

// The program's version as the splash and the About box show it.
inline QString versionText()
{
    return QStringLiteral(VELUMO_VERSION);
}

// The maker's notice of rights; the splash shows it on three lines.
inline QString noticeOfRights()
{
    return QStringLiteral("Copyright \u00A9 2026 Quelm\nAll rights reserved.\nVelumo v2");
}

} // namespace velumo::ProgramInfo
