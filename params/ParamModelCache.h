#pragma once

#include <QString>
#include <map>
#include <memory>

class clsParameters;

// The blank parameter set of each unit model, built from the unit database the first time the
// model is asked for. Whoever makes many sets in one go (a project load) keeps one, so that every
// further set of a model starts as a copy of its blank set instead of reading the database and
// parsing the model's formulas again. It keeps what the database held when first asked: a load
// takes a cache of its own and drops it at the end.
class ParamModelCache
{
public:
    ParamModelCache();
    ~ParamModelCache();
    ParamModelCache(const ParamModelCache &) = delete;
    ParamModelCache &operator=(const ParamModelCache &) = delete;

    // The model's blank set; null for a text that names no model.
    const clsParameters *blank(const QString &model);

private:
    std::map<QString, std::unique_ptr<clsParameters>> m_blanks;
};
