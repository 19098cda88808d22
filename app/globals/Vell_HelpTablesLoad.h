#pragma once

#include <QtGlobal>
#include <QString>

#include <functional>
#include <optional>

class TOxal_ClientKbm_DM;
class TVellGlobF;
struct TVell_LGInfo;

// What the whole load learns besides the tables, for the application
// information: whether action notes are a blob (T_VARKODS row 4), and the
// previous and current ledger periods (row 201), each absent without its row.
struct TVell_HelpTablesFacts
{
    std::optional<bool> enMemoIsBlob;
    std::optional<int> prevLedgerPeriod;
    std::optional<int> currLedgerPeriod;
};

// The communication indicator of the main window: busy while a help table
// is read, idle again afterwards, also after an error.
using TVell_BusyIndicator = std::function<void(bool busy)>;

// Loads every help table of the form in five multi-query requests of up to
// five selects each, plus one plain read of the ledger period codes. Bit 7 of
// `flags` (128) also reads the field dictionary T_FIELDS. `schemaVersion`
// (compared as text) decides which newer place columns are read. A failed
// request throws EOxalServerError: the tables of the earlier requests keep
// their new rows, the later ones what they held.
TVell_HelpTablesFacts Vell_Load_HelpTables(TVellGlobF &form, TOxal_ClientKbm_DM &dm, quint8 flags,
                                           const QString &schemaVersion, const TVell_BusyIndicator &busy = {});

// The selects of the full load whose text depends on something.
QString Vell_PlacesSql(const QString &schemaVersion);
QString Vell_EnTypesSql();
QString Vell_CollCreditorCategList();
QString Vell_PriceListsSql();
QString Vell_PriceListRowsSql();

// The previous and current ledger periods from T_VARKODS row 201.
TVell_HelpTablesFacts Vell_Read_LedgerPeriodCodes(TOxal_ClientKbm_DM &dm);
// Puts the periods that were read into the ledger information; an absent
// value keeps what it held.
void Vell_Apply_LedgerPeriodCodes(TVell_LGInfo &info, const TVell_HelpTablesFacts &facts);
