#pragma once

class TOxalKbmClientQuery;

// The statements that read what hangs on a person besides his record, shared
// by every card that shows them: his contacts, the collection rows of
// addresses, phones, identities and properties (with HAS_GMAP, 1 when the
// address has coordinates), the collection phones, the record this one
// refers to and the records that refer to it, all for the person's ID.
void Vell_PrepareContactsQuery(TOxalKbmClientQuery &ContactsQ, int PersonID);
void Vell_PrepareDetailQueries(TOxalKbmClientQuery &DetQ, TOxalKbmClientQuery &ColltelQ,
                               TOxalKbmClientQuery &DetPlus1Q, TOxalKbmClientQuery &DetPlus2Q, int PersonID);
