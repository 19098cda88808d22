#pragma once

#include "Oxal_DataSet.h"

#include <QFlags>
#include <QString>

enum class TOxalFilterOption { CaseInsensitive = 1, NoPartialCompare = 2 };
Q_DECLARE_FLAGS(TOxalFilterOptions, TOxalFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOxalFilterOptions)

// A filter text that does not parse or names a field the dataset lacks.
class TOxalFilterTextError : public TOxalDataSetError
{
public:
    using TOxalDataSetError::TOxalDataSetError;
};

// A dataset's filter text turned into its predicate: fields compared with
// constants or other fields (=, <>, <, >, <=, >=), joined by "and", "or",
// "not" and parentheses. A text constant ending in "*" matches the texts
// that begin with what comes before it, unless NoPartialCompare; texts
// compare without regard to case with CaseInsensitive. Null equals only
// null. An empty text accepts every row. Throws TOxalFilterTextError.
TOxalDataSet::Filter Oxal_FilterFromText(const TOxalDataSet &dataSet, const QString &text, TOxalFilterOptions options);
