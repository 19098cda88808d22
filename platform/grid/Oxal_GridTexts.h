#pragma once

#include <QString>

// The grid layer's own texts: the delete question, the empty view, the
// navigator's hints and record counter, the filter's words. English until
// the framework sets its language's wording.
enum class TOxalGridText {
    DeleteRecordQuestion,
    Confirm,
    NoDataToDisplay,
    FilterAnd,
    FilterOr,
    FilterNotAnd,
    FilterNotOr,
    FilterEquals,
    FilterNotEquals,
    FilterLess,
    FilterLessOrEqual,
    FilterGreater,
    FilterGreaterOrEqual,
    FilterLike,
    FilterNotLike,
    FilterBetween,
    FilterNotBetween,
    FilterIn,
    FilterNotIn,
    FilterAll,
    FilterCustom,
    FilterBlanks,
    FilterNonBlanks,
    NavigatorFirst,
    NavigatorPrior,
    NavigatorPriorPage,
    NavigatorNext,
    NavigatorNextPage,
    NavigatorLast,
    NavigatorInsert,
    NavigatorAppend,
    NavigatorDelete,
    NavigatorEdit,
    NavigatorPost,
    NavigatorCancel,
    NavigatorRefresh,
    NavigatorSaveBookmark,
    NavigatorGotoBookmark,
    NavigatorFilter,
    NavigatorDeleteQuestion,
    NavigatorRecordCounter, // "[RecordIndex] of [RecordCount]"
    // Grouping, the column chooser and saved filters.
    GroupByBox,
    Customization,
    CustomizationColumns,
    CustomizationBands,
    CustomizeColumnsHint,
    CustomizeBandsHint,
    FilterFileUnknown,
    FilterFileDamaged,
    FilterFileUnknownColumn,
    Count
};

QString Oxal_GridText(TOxalGridText id);
void Oxal_SetGridText(TOxalGridText id, const QString &text);
