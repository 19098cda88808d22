#pragma once

#include <QList>
#include <QString>

class TOxalDataSet;

// Stored IDs and tree codes turned into display texts from the globals
// form's cache, without a round trip (two person look-ups ask the server).
// A missing ID or code gives "???", ID 0 "Μ.Ο."; besides the text a lookup
// leaves the other columns of the row found in Appl_Info->Var_Arr, each
// routine in its own slots, and leaves every other slot alone. Nothing is
// raised to the caller.

// The four tree kinds: 0 variable categories (VCategT, keyed also by the
// list VC_CATEG), 16 action types (ETypesT), 27 ledger accounts (LGAccT),
// 62 creditor action codes (CCET, keyed also by the creditor). Any other
// kind gives an empty text and changes no slot.
enum TVell_TreeKind { VellTreeCategories = 0, VellTreeActionTypes = 16, VellTreeLedgerAccounts = 27,
                      VellTreeCreditorCodes = 62 };

QString Get_TreeItem_Descr(int ID, int kind);
QString Get_VC_Descr(int ID);
QString Get_ET_Descr(int ID);
QString Get_LGA_Descr(int ID);
QString Get_CCET_CustCodeDescr(int ID);

QString Get_MPL_Descr(int ID);
QString GET_LGPERIOD_DESCR(int ID);
QString Get_PRILI_Descr(int ID);
QString Get_EnshTypeDescr(int ID);
QString Get_CU_Descr(int ID);
// The sub-agents' list of the application information holds "ID=name" entries.
QString Get_ExtSubAgentName(int ID);

// By tree code, padded with "0" to 12 characters first; `key` is the list
// (kind 0) or the creditor (kind 62).
QString Get_Descr_ByTreeCode(const QString &code, int kind, int key = 0);
QString Get_ET_Descr_ByTreeCode(const QString &code);
QString Get_TreeCode_Descr(const QString &code);
QString Get_VC_Descr_ByKod(const QString &code, int list);
QString Get_TreeCode_DWLev(const QString &code, int level);
// The level-2 description of an action type's code, or the padded code when
// there is none; an empty code leaves `result` as it was.
void Get_ET_2ndLevelDescr(const QString &code, QString &result);

// The descriptions from the root down to the item, joined by `delimiter`;
// empty for ID 0 or a missing ID.
QString Get_TreeItem_FullDescr(int ID, const QString &delimiter, int kind);
QString Get_ET_FullDescr(int ID);
QString Get_ET_DescrFull(int ID);
QString Get_VC_FullDescr(int ID);
QString Get_LGA_FullDescr(int ID);
QString Get_LG_FullDescr(int ID);
QString Get_ET_FullDescrDelim(int ID, const QString &delimiter);
QString GET_ET_4LevDESCR(int ID);

// The item's code down to its own level, for "starting with" conditions.
QString Get_RootSQLTreeCodeByID(int ID, int kind);
QString Get_VC_RootSQLTreeCodeByID(int ID);
QString Get_ET_RootSQLTreeCodeByID(int ID);
QString Get_LGA_RootSQLTreeCodeByID(int ID);
bool Is_TreeCode_UnderID(const QString &code, int ID, int kind);
// The code (padded to 12) or its nearest ancestor that `table` holds in
// column `field`; empty when none.
QString Get_Nearest_TreeCode(const TOxalDataSet &table, const QString &field, const QString &code);

QString Get_Sex_Descr(int code);
QString Get_DocDirection(int code);
QString Get_yesNo(const QString &flag);
QString Get_EnshCategDescr(int code);
QString Get_ExtInv_StateDescr(int code);
QString GET_LGDocCateg_Descr(int ID);
QString Get_CollCreditor_Descr(int code);
// The codes of the built-in collection creditors that are firms of their own
// (the 900s are groups, not firms), in the table's order.
QList<int> Vell_CollCustCreditorCodes();
// A person-kind word: kinds 1, 2, 8, 16, 32, 64, 512, 1024 and -1 (any);
// forms 1 singular, 2 new record, 3 genitive, 4 find/select, 5 genitive of
// customers and opponents, 10 plural. Unknown kinds and forms give "".
QString Vell_Get_SynallKindDescr(int kind, int form);

// Through the data module of Appl_Info: a person's surname and first name;
// the value of a customer's price list for an action type (0 when none).
QString Get_SY_Descr(int ID);
bool Get_PriceListValue(int list, int actionType);
double Get_CustomerPriceListValue(int customerID, int actionType);
