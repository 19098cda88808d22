#include "Tavrion_EngineCheck.h"

#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

#include <stdexcept>

void Tavrion_CheckNativeFunctionsRefused(const TOxalFbAttachment &database)
{
    TOxalFbTransaction transaction(database);
    Oxal_FbExecute(transaction, QStringLiteral(
        "declare external function TAVRION_NATIVE_PROBE double precision returns double precision by value "
        "entry_point 'IB_UDF_abs' module_name 'ib_udf'"));
    try {
        TOxalFbStatement call(transaction, QStringLiteral("select TAVRION_NATIVE_PROBE(0) from RDB$DATABASE"));
    } catch (const EOxalFbError &) {
        return; // the engine refuses the library, as it must
    }
    throw std::runtime_error("the database engine lets SQL call native function libraries; its firebird.conf "
                             "must say \"UdfAccess = None\"");
}
