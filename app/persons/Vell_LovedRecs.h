#pragma once

class TOxal_ClientKbm_DM;

// Adds a record to the favourites of the user `userId` (a record type code of
// 1 to 9 for a person, 34 for a case, and the record's ID), then beeps to
// confirm. Nothing happens for a record ID of 0 or less. A record is kept once
// per user: saving it again changes nothing, and another user's favourites
// are left alone. EOxalServerError when the server refuses.
void Vell_SaveLovedRec(TOxal_ClientKbm_DM &dm, int tableId, int recId, int userId);
