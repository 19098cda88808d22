#include "Vell_ActionTables.h"

using namespace Qt::StringLiterals;

const std::array<TVell_ActionTable, 3> &Vell_ActionTables()
{
    static const std::array<TVell_ActionTable, 3> tables = {{
        {u"T_ENERG"_s, 1024},
        {u"T_ECONOM"_s, 2048},
        {u"T_RELFILES"_s, 4096},
    }};
    return tables;
}
