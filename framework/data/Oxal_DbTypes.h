#pragma once

// The library an object of the direct SQL layer works with. Only `UniDAC`
// (the Firebird road) has behaviour here: `Ibx` never connects, and
// `MsAccess` (an Access file, for which no engine exists on this platform)
// answers as `Ibx` does.
enum TOxalDataBaseLib { UnDefined = 0, Ibx = 1, MsAccess = 2, UniDAC = 3 };

// What is done with an open transaction when its connection closes.
enum TOxalTransactionAction { TaRollback = 0, TACommit = 1, TARollbackRetaining = 2, TACommitRetaining = 3 };

// `TOxalCustom` has no parameters that reach the database and runs read committed.
enum TOxalIsolationlevel { TOxalSnapShot = 0, TOxalReadCommitted = 1, TOxalCustom = 2 };
