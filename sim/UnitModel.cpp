/*
 * Holds the fixed table of unit models and finds entries in it by name.
 */
#include "sim/UnitModel.h"

#include <array>

namespace velumo::sim {

namespace {

const std::array<UnitModel, 5> &models()
{
    // Built once on the first call and kept until the program ends, so the pointers that find
    // hands out stay valid.
    static const std::array<UnitModel, 5> all = {{
            {QStringLiteral("T310K-MV281"), Series::T310K, 2},
            {QStringLiteral("RN700-MV281"), Series::RN700, 2},
            {QStringLiteral("RN700-MV481"), Series::RN700, 4},
            {QStringLiteral("LQ5W-MV281"), Series::LQ5W, 2},
            {QStringLiteral("LQ5W-MV481"), Series::LQ5W, 4},
    }};
    return all;
}

} // namespace

const UnitModel *UnitModel::find(const QString &name)
{
    for (const UnitModel &model : models()) {
        // Case is ignored, but the caller gets the table's own spelling.
        if (model.name.compare(name, Qt::CaseInsensitive) == 0)
            return &model;
    }
    return nullptr;
}

QStringList UnitModel::names()
{
    QStringList list;
    for (const UnitModel &model : models())
        list << model.name;
    return list;
}

} // namespace velumo::sim
