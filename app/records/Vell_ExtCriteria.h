#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// One action-search criterion as any window hands it to the action search
// builder: its number (1 to 60 for the fixed criteria, a user-defined field's
// ID above 60), its values and whether it is active.
struct TOneExtCriterio_Rec {
    int ID = 0;
    QString Descr;      // not read by the builder
    QVariant VLow;      // the value, or a range's lower bound
    QVariant VHigh;     // a range's upper bound, or the person-role mode
    QVariant VPlus;     // the text-test mode of criteria 22 and 29
    QString VLowText;   // display texts, not read by the builder
    QString VHighText;
    bool ToBeUSed = false;
    int InsideIdx = 0;  // the builder's place of the criterion
};

// The criteria array. Copies share one storage, so that the builder, which
// keeps a copy, clears ToBeUSed and rewrites values in the caller's records.
class TExtCriteria
{
public:
    TExtCriteria() : m_items(std::make_shared<QList<TOneExtCriterio_Rec>>()) {}

    qsizetype size() const { return m_items->size(); }
    bool isEmpty() const { return m_items->isEmpty(); }
    TOneExtCriterio_Rec &operator[](qsizetype i) const { return (*m_items)[i]; }
    TOneExtCriterio_Rec &append(const TOneExtCriterio_Rec &criterion) const
    {
        m_items->append(criterion);
        return m_items->last();
    }
    void clear() const { m_items->clear(); }

private:
    std::shared_ptr<QList<TOneExtCriterio_Rec>> m_items;
};
