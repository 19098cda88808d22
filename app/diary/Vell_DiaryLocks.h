#pragma once

// Reads the server's lock table for one locked row (a logical table and a
// row of it). True when nobody holds it; otherwise the lock-holder window
// has been shown. A read that fails counts as held, after its message: the
// caller must not write what it cannot tell is free.
bool Vell_IsLockFree(int logicalTable, int rowId);

// The lock of a case, under which all of the case's actions are edited;
// free actions are those of case 0.
bool Vell_IsCaseLockFree(int caseId);
