#pragma once

#include <QString>

#include <span>

class TVellGlobF;

// The ledger's fixed document categories, in their stored order (7001 after
// 9101). The flag marks the rows that the ledger's category tree shows.
struct TVell_LedgerDocCateg
{
    int id;
    const char16_t *marker;
    const char16_t *caption;
    const char16_t *shortCaption;
    const char16_t *treeCode;
    int flag;
};

std::span<const TVell_LedgerDocCateg> Vell_LedgerDocCategs();
// nullptr when no category has the ID.
const TVell_LedgerDocCateg *Vell_FindLedgerDocCateg(int id);

// Fills the globals form's Comm1T with the categories: CU_ID, CU_GID (the
// flag), CU_TREEKOD and CU_Descr (the short caption).
void Vell_Fill_Comm1T(TVellGlobF &form);
