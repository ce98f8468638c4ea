/*
 * Builds a model's blank set on first request and hands out the same one afterwards.
 */
#include "params/ParamModelCache.h"

#include "params/clsParameters.h"

ParamModelCache::ParamModelCache() = default;
ParamModelCache::~ParamModelCache() = default;

const clsParameters *ParamModelCache::blank(const QString &model)
{
    if (const auto it = m_blanks.find(model); it != m_blanks.end())
        return it->second.get();
    auto set = std::make_unique<clsParameters>();
    set->setMCType(model);
    // A failed set is not stored, so the next request for that model tries again.
    if (set->MCType().isEmpty() || !set->NewParameters())
        return nullptr;
    // The cache keeps ownership; the pointer is valid while the cache lives.
    return m_blanks.emplace(model, std::move(set)).first->second.get();
}
