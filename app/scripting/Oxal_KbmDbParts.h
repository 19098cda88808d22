#pragma once

#include <QList>

#include <memory>

class TOxalKbmClientQuery;
class TOxalScript;
class TOxalScriptObjects;
struct TOxalScriptCall;

// The groups of the middleware module, declared in this order.
namespace OxalKbmDb {

void declareQuery(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects);
void declareDataModule(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects);
void declareRecSet(TOxalScript &script);

// The client queries of an array argument; anything else in it is a script
// error (EInvalidCast), a freed query EAccessViolation.
QList<TOxalKbmClientQuery *> queriesOf(const TOxalScriptCall &call, int argument);

} // namespace OxalKbmDb
