#pragma once

#include "model/UnitDocuments.h"

#include <memory>

class clsParameters;

// A unit's parameter set as the project model and tree reach it: the set itself, and its
// windows through the coordinator. Opening registers the set (the tree keeps its place in the
// coordinator's list); the node keys the tree writes here reach the set's captions.
class ParameterSetDocument final : public velumo::IParameterSet
{
public:
    explicit ParameterSetDocument(std::unique_ptr<clsParameters> set);
    ~ParameterSetDocument() override;

    clsParameters &set() const { return *m_set; }

    int KillParameterSubClasses() override;
    bool IsMyFormShown() const override;
    void ShowMyForm() override;
    void ResetCaptions() override;
    QString Title() const override;
    bool Dirty() const override;
    void setIsMyFormShown(bool shown) override;
    // Opens the unit window (asking for a model when the set has none) and registers the set.
    bool Edit() override;
    clsParameters *document() const override { return m_set.get(); }

private:
    void takeNodeKeys();

    std::unique_ptr<clsParameters> m_set;
};
