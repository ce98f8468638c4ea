#pragma once

#include <QString>
#include <optional>

// The format of the project tree's node keys and tags, and the operations that work on the
// format alone. A key or tag is an id part ("P1M2G3", "SJ4", "1"), "#", and a remainder: the
// node's kind code in a key, the object's name in a tag. Nothing maps nodes to objects; the
// key and tag are the only link, so every producer and reader of them lives here.
namespace velumo::TreeNodeKeys {

// The node images; the kind of a node is told by its image.
enum Image {
    ImgRoot = 1,
    ImgPLC = 2,
    ImgMC = 3,
    ImgParams = 4,
    ImgProgram = 5,
    ImgPositions = 6,
    ImgDropAllowed = 7,
    ImgDropRefused = 8,
    ImgScript = 9,
    ImgJobs = 10,
    ImgInterval = 11,
    ImgScriptRunning = 12,
    ImgSuitePLC = 13,
    ImgSuiteMC = 14,
};
constexpr int imageCount = 14;

inline bool isPLCImage(int image)
{
    return image == ImgPLC || image == ImgSuitePLC;
}
inline bool isUnitImage(int image)
{
    return image == ImgMC || image == ImgSuiteMC;
}
inline bool isScriptImage(int image)
{
    return image == ImgScript || image == ImgScriptRunning;
}

// Replaces `sTag` by the decimal id of one level ("clsPLC", "MCClass", "clsGCodeProgram",
// "clsJobs") read from the part before the first "#". False, and `sTag` unchanged, when there
// is no "#", the class is another one, or its marker letter is missing.
bool fExtractObjectID(const QString &sObjectType, QString &sTag);

// True when both texts have a "#" and their parts before it are equal, ignoring case. A missing
// tag (a node that has none) never names an object.
bool fIsSameObject(const QString &sObjectTag, const std::optional<QString> &sTreeNodeTag);

// The part of a key or tag before its first "#", and the part after it (empty without "#").
QString idPart(const QString &keyOrTag);
QString afterHash(const QString &keyOrTag);

// Ids as they stand in keys: plain decimal text.
inline QString num(int id)
{
    return QString::number(id);
}

// Id parts.
inline QString plcIdPart(int plcId)
{
    return QLatin1Char('P') + num(plcId);
}
inline QString unitIdPart(const QString &plcNumber, int mcId)
{
    return QLatin1Char('P') + plcNumber + QLatin1Char('M') + num(mcId);
}
inline QString unitProgramIdPart(const QString &plcNumber, int mcId, int programId)
{
    return unitIdPart(plcNumber, mcId) + QLatin1Char('G') + num(programId);
}
inline QString jobIdPart(int jobId)
{
    return QStringLiteral("SJ") + num(jobId);
}
inline QString jobProgramIdPart(int jobId, int programId)
{
    return jobIdPart(jobId) + QLatin1Char('G') + num(programId);
}

// A key or tag from an id part and its remainder.
inline QString join(const QString &idPart, const QString &rest)
{
    return idPart + QLatin1Char('#') + rest;
}

inline QString rootKey(const QString &projectFile)
{
    return QStringLiteral("1#") + projectFile;
}
inline const QString scriptKey()
{
    return QStringLiteral("S#SCR");
}
inline const QString intervalKey()
{
    return QStringLiteral("S#INT");
}
inline const QString jobsKey()
{
    return QStringLiteral("S#JBS");
}

// Kind codes of keys.
inline const QString codePLC()
{
    return QStringLiteral("PLC");
}
inline const QString codeMC()
{
    return QStringLiteral("MC");
}
inline const QString codeParams()
{
    return QStringLiteral("PAR");
}
inline const QString codePositions()
{
    return QStringLiteral("POS");
}
inline const QString codeProgram()
{
    return QStringLiteral("GCO");
}
inline const QString codeJob()
{
    return QStringLiteral("JOB");
}

// Text tests on keys as the tree's handlers make them, all ignoring case.
bool keyContains(const QString &key, const QString &marker);
// The last three characters are the marker.
bool keyEndsWith(const QString &key, const QString &marker);
// A key of a node of a job or of a job's document.
inline bool isJobBranchKey(const QString &key)
{
    return keyContains(key, QStringLiteral("SJ"));
}
// A job node itself: "SJ" in it and "JOB" at its end.
inline bool isJobNodeKey(const QString &key)
{
    return isJobBranchKey(key) && keyEndsWith(key, codeJob());
}
inline bool isIntervalKey(const QString &key)
{
    return keyEndsWith(key, QStringLiteral("INT"));
}

// The PLC's name as the tree shows it: the characters of the tagged `PLCname` from the fifth up
// to the one before its first "(" (empty when there is none, or when it stands among the first
// five); the decimal id when the name is the tag alone.
QString plcNamePart(const QString &PLCname, int plcId);

// A tagged value without its four-character tag.
inline QString tagValue(const QString &tagged)
{
    return tagged.mid(4);
}

} // namespace velumo::TreeNodeKeys
