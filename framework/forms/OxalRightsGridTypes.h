#pragma once

#include <QList>
#include <QString>

#include <array>

class TOxalStrings;

// The kinds of rows of the rights grid.
enum TOxalRightsRowType : qint32 {
    rrtSection = 1,
    rrtTableRights = 2,  // query, insert, update, delete
    rrtFieldReqRights = 3, // show, edit, required
    rrtFieldRights = 4,  // show, edit
    rrtComboSelection = 5,
    rrtSingleColSelection = 6,
    rrtMaxRecs = 7, // counts for a local and a remote connection
};

// How a one-column choice (row type 6) is shown and edited.
enum TOxalRightsDispType : qint32 {
    rdtCheckBox = 1,
    rdtList = 2,
    rdtMultiOption = 3,
};

// One right element: what one grid row shows and edits. Values are kept beside
// the base they were loaded against, so a card stores only what changed and a
// user card shows where a user differs from his role. The option lists belong
// to the owner.
struct TRightsElemCtl
{
    qint32 SelIntID = 0;
    qint32 RowType = 0;
    qint32 DispType = 0;
    qint32 Attr = 0;
    qint32 LookUpID = 0;
    std::array<qint32, 4> BaseValues{};
    std::array<qint32, 4> Values{};
    bool RiHasChanged = false;
    QString SelStrID;
    QString Descr;
    QString ValDescr;
    QString DispValStr;
    QString HintCaption;
    TOxalStrings *ComboItems = nullptr;   // each item's object is its code
    TOxalStrings *CheckedItems = nullptr; // each item's object is its bit
};

using TRightsElArr = QList<TRightsElemCtl>;
