#pragma once

class QString;

// Opens a document the program has just made with the program the desktop
// gives its kind. When there is none the user is told, in the same words
// whatever made it, where the document was made, so that the work is not
// taken for lost.
void Vell_OpenProducedDocument(const QString &fileName);

// Those words, for a document at that path.
QString Vell_NoProgramForDocumentText(const QString &fileName);
