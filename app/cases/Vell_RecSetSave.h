#pragma once

#include <QString>

class TOxalKbmClientQuery;

// Saving the set a list shows, as the set lists offer it: the user names it
// in a text box, its header is marked as saved under that name through
// `query`, and the message tells its ID and active members as the server
// counts them. False when the user cancelled or the header could not be
// written (the reason shown); on success `recs`, `recsAct` and `descr` hold
// the saved header's values.
bool Vell_SaveShownRecSet(TOxalKbmClientQuery &query, int setID, int &recs, int &recsAct, QString &descr);
