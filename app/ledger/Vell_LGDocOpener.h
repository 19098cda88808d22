#pragma once

#include <functional>

class TOxalFormF;

// Makes the window of one window kind for a document: the calling window,
// the document's kind, the window kind and the document ID (-1: a new one).
using TVell_LGDocCreator = std::function<void(TOxalFormF *Caller, int DocumentKind, int WindowKind, int DocumentID)>;

// The window kind that shows documents of the kind; 0 when none does.
int Vell_LGDocWindowKind(int DocumentKind);
// The creator of the window kind; empty when no window of that kind is built.
TVell_LGDocCreator Vell_LGDocCreator(int WindowKind);

// Opens a ledger document in the window its kind needs, bringing an open one
// of that document forward; ID -1 makes a new document of the kind, kind -1
// reads the kind of the stored document. Kinds with the hidden VAT line are
// refused while the VAT account is not set.
void Vell_OpenLGDoc(TOxalFormF *Caller, int DocumentID, int DocumentKind);
