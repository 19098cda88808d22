/*
 * Keeps one fixed row for each built-in creditor and finds it by comparing codes one after the
 * other. The answer points into a table that lives as long as the program, so a caller may keep it
 * and must not free it. A code without a row gives null, which callers use as the test for a
 * built-in creditor.
 */
#include "Vell_CollCreditorRanges.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString CreditorRangesCode2 = u"Κωδικός 2"_s;
const QString CreditorRangesBankCode2 = u"Κωδ.Τράπεζας 2"_s;
const QString CreditorRangesImported = u"Κωδ.Τράπ.(ΕΙΣΑΓΩΓΗ)"_s;

// The ranges do not follow the codes' order: 174 and the order-giving
// partners 901-903 came later and took the free blocks.
const std::array<TVell_CollCreditorRange, 16> &creditorRanges()
{
    // Built on the first call, since the rows copy the captions above and these must exist by
    // then. Fields a row leaves out keep the struct's defaults. The blocks must not overlap,
    // because an ID belongs to one creditor: 174 fills the gap between 145, ending at 109999, and
    // 146, starting at 120001.
    static const std::array<TVell_CollCreditorRange, 16> ranges = {{
        {.code = 140, .firstID = 10001, .lastID = 19999},
        {.code = 141, .firstID = 20001, .lastID = 29999, .possibleResults = true},
        {.code = 142, .firstID = 40001, .lastID = 49999},
        {.code = 143, .firstID = 80001, .lastID = 89999, .expenseColumn = true},
        {.code = 144, .firstID = 90001, .lastID = 99999, .expenseColumn = true},
        {.code = 145, .firstID = 100001, .lastID = 109999},
        {.code = 146, .firstID = 120001, .lastID = 129999},
        {.code = 147, .firstID = 130001, .lastID = 139999, .secondCodeCaption = CreditorRangesCode2,
         .secondCodeSearch = CreditorRangesBankCode2},
        {.code = 148, .firstID = 140001, .lastID = 149999},
        {.code = 150, .firstID = 150001, .lastID = 159999, .expenseColumn = true},
        {.code = 160, .firstID = 160001, .lastID = 169999},
        {.code = 170, .firstID = 170001, .lastID = 179999, .expenseColumn = true,
         .secondCodeCaption = CreditorRangesImported, .secondCodeSearch = CreditorRangesImported},
        {.code = 174, .firstID = 110001, .lastID = 119999},
        {.code = 901, .firstID = 30001, .lastID = 39999, .orderIDs = true},
        {.code = 902, .firstID = 50001, .lastID = 59999, .orderIDs = true},
        {.code = 903, .firstID = 60001, .lastID = 69999, .orderIDs = true},
    }};
    return ranges;
}

} // namespace

const TVell_CollCreditorRange *Vell_CollCreditorRange(int code)
{
    // The codes are unique, so the first match is the row.
    for (const TVell_CollCreditorRange &range : creditorRanges())
        if (range.code == code)
            return &range;
    return nullptr;
}
