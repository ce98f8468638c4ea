/*
 * Builds blank unit images and carries whole images between memory and a flash file. Loading and
 * saving share one layout: magic, format version, model name, the two fixed-size areas, a program
 * count, then number, task and bytes of each program, so a change to one side needs the same
 * change to the other. Loading is all or nothing, and the check for a damaged file is simply a
 * load whose result is thrown away.
 */
#include "sim/UnitImage.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace velumo::sim {

namespace {

constexpr quint32 FileMagic = 0x564C4D46; // "VLMF"
constexpr quint16 FileVersion = 1;
constexpr int MaxPrograms = 4 * 100;

// High byte first: 4 written at index 64 puts 0 in byte 64 and 4 in byte 65.
void writeBigEndian16(QByteArray &bytes, int index, quint16 value)
{
    bytes[index] = char(value >> 8);
    bytes[index + 1] = char(value & 0xFF);
}

// A byte array is read back at whatever length the file states, so the sizes have to be compared
// here: 968 bytes of parameters and 8064 of positions.
bool validImage(const UnitImage &image)
{
    if (image.parameters.size() != UnitModel::ParameterImageSize
        || image.positions.size() != UnitModel::PositionImageSize
        || image.programs.size() > MaxPrograms)
        return false;
    for (const auto &entry : image.programs) {
        if (entry.second.task < 1 || entry.second.task > UnitModel::Tasks)
            return false;
    }
    return true;
}

} // namespace

UnitImage UnitImage::blank(const UnitModel &model)
{
    UnitImage image;
    image.parameters = QByteArray(UnitModel::ParameterImageSize, '\0');
    image.positions = QByteArray(UnitModel::PositionImageSize, '\0');
    // The unit area's number of axes (bytes 64-65) and one task (bytes 66-67).
    writeBigEndian16(image.parameters, 64, quint16(model.axes));
    writeBigEndian16(image.parameters, 66, 1);
    return image;
}

std::optional<UnitImage> FlashFile::load(const QString &path, const UnitModel &model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    QString modelName;
    in >> magic >> version >> modelName;
    // A file too short for the header also fails here, because the failed reads leave zeros.
    if (magic != FileMagic || version != FileVersion || modelName != model.name)
        return std::nullopt;
    UnitImage image;
    quint32 programCount = 0;
    in >> image.parameters >> image.positions >> programCount;
    // Checked before the loop, so that a damaged count cannot drive billions of rounds.
    if (in.status() != QDataStream::Ok || programCount > MaxPrograms)
        return std::nullopt;
    for (quint32 i = 0; i < programCount; ++i) {
        quint16 number = 0;
        qint32 task = 0;
        StoredProgram program;
        in >> number >> task >> program.image;
        program.task = task;
        image.programs[number] = program;
    }
    // Bytes left over after the last program make the file invalid too.
    if (in.status() != QDataStream::Ok || !in.atEnd() || !validImage(image))
        return std::nullopt;
    return image;
}

std::optional<QString> FlashFile::problem(const QString &path, const UnitModel &model)
{
    if (!QFile::exists(path) || load(path, model))
        return std::nullopt;
    return QStringLiteral("the flash image \"%1\" is damaged or not one of a %2 unit; it is left "
                          "as it is")
            .arg(path, model.name);
}

bool FlashFile::save(const QString &path, const UnitModel &model, const UnitImage &image)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // Pinned to the version that load sets, so that strings and byte arrays keep one encoding
    // whichever Qt release is used.
    out.setVersion(QDataStream::Qt_6_4);
    out << FileMagic << FileVersion << model.name << image.parameters << image.positions
        << quint32(image.programs.size());
    for (const auto &[number, program] : image.programs)
        out << number << qint32(program.task) << program.image;
    // Leaving without a commit discards the temporary file and keeps the old one.
    if (out.status() != QDataStream::Ok)
        return false;
    return file.commit();
}

} // namespace velumo::sim
