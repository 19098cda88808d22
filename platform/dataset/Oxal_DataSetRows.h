#pragma once

#include "Oxal_DataColumn.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

class TOxalDataSet;

// What the cursors of one table share: the cells of every field (one column
// per field of the owner, in its order), the row slots with their states,
// the live rows in the order of addition and the deleted rows kept for the
// change log. Internal to the dataset layer.
struct TOxalDataSetRows
{
    std::vector<std::unique_ptr<TOxalDataColumn>> columns;

    // Per slot: the row state, the slot holding its values as read (for
    // changed rows), and the generation that bookmarks check.
    std::size_t slotCount = 0;    // slots in use or free for reuse
    std::size_t slotCapacity = 0; // cells made in every column
    std::vector<std::uint8_t> rowStates;
    std::vector<int> originalSlots;
    std::vector<quint32> generations;
    std::vector<int> freeSlots;
    std::vector<int> rows;        // live rows in the order of addition
    std::vector<int> deletedRows; // deleted stored rows kept for the change log

    TOxalDataSet *owner = nullptr;        // the dataset that made the fields
    std::vector<TOxalDataSet *> cursors;  // the datasets attached to it
};
