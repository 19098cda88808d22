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
    static const std::array<TVell_CollCreditorRange, 16> ranges = {{
        {140, 10001, 19999},
        {141, 20001, 29999, true},
        {142, 40001, 49999},
        {143, 80001, 89999, false, true},
        {144, 90001, 99999, false, true},
        {145, 100001, 109999},
        {146, 120001, 129999},
        {147, 130001, 139999, false, false, CreditorRangesCode2, CreditorRangesBankCode2},
        {148, 140001, 149999},
        {150, 150001, 159999, false, true},
        {160, 160001, 169999},
        {170, 170001, 179999, false, true, CreditorRangesImported, CreditorRangesImported},
        {174, 110001, 119999},
        {901, 30001, 39999, false, false, {}, {}, true},
        {902, 50001, 59999, false, false, {}, {}, true},
        {903, 60001, 69999, false, false, {}, {}, true},
    }};
    return ranges;
}

} // namespace

const TVell_CollCreditorRange *Vell_CollCreditorRange(int code)
{
    for (const TVell_CollCreditorRange &range : creditorRanges())
        if (range.code == code)
            return &range;
    return nullptr;
}
