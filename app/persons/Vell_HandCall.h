#pragma once

class TOxalKbmClientQuery;

// A call the telephony server did not log, recorded by hand on a collection
// phone (T_COLL_TELCALLS_DONE): thirty seconds of ringing, an outgoing call
// of the hand kind, half a day's fraction connected when it was answered.
enum class TVell_HandCall { Cancelled, Answered, Unanswered };

// The question whether to record it and how it went.
TVell_HandCall Vell_AskHandCall();
// Inserts the call with every value as a parameter; EOxalServerError when
// the server refuses.
void Vell_InsertHandCall(TOxalKbmClientQuery &query, int phone, int user, bool answered);
